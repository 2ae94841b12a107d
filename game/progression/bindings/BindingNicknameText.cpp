/*
 * Shows the stored nickname at start, then the text delivered by each nickname event.
 */
#include "game/progression/bindings/BindingNicknameText.h"

#include "game/profile/PrefsManager.h"

namespace kestrel {

void BindingNicknameText::Start() {
    Show(PrefsManager::GetNickname());
}

void BindingNicknameText::OnNicknameChange(const std::string& nickname) {
    Show(nickname);
}

}  // namespace kestrel
