/*
 * Shows the stored nickname at start, then the name passed with each change event.
 */
#include "game/progression/BindingNicknameText.h"

#include "game/foundation/PrefsManager.h"

namespace kestrel {

void BindingNicknameText::Start() {
    Show(PrefsManager::GetNickname());
}

void BindingNicknameText::OnNicknameChange(const std::string& nickname) {
    Show(nickname);
}

}  // namespace kestrel
