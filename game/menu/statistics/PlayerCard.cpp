/*
 * Keeps the nickname field in step with the stored name and colours it as the player types. Edits
 * arrive through two field listeners, and only the end of an edit can write to the preferences.
 */
#include "game/menu/statistics/PlayerCard.h"

#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/profile/NicknameRule.h"
#include "game/profile/PrefsManager.h"

namespace kestrel {

void PlayerCard::Start() {
    // The flag prevents a second set of listeners, which would save each edit twice.
    if (wired || !nicknameText) return;
    wired = true;
    engine::Ref<PlayerCard> self(this);
    nicknameText->onValueChanged.AddListener([self](const std::string& text) {
        if (self) self->OnValueChanged(text);
    });
    nicknameText->onEndEdit.AddListener([self](const std::string& text) {
        if (self) self->OnEndEdit(text);
    });
}

void PlayerCard::OnMenuStateChanged(MenuState state) {
    if (state != MenuState::Statistics || !nicknameText) return;
    // The text is set without notifying, so the colour has to be refreshed by hand on the next
    // line.
    nicknameText->SetTextWithoutNotify(PrefsManager::GetNickname());
    OnValueChanged(nicknameText->GetText());
}

void PlayerCard::Edit() {
    if (nicknameText) nicknameText->ActivateInputField();
}

void PlayerCard::OnValueChanged(const std::string& text) {
    if (!nicknameText || !nicknameText->TextComponent()) return;
    nicknameText->TextComponent()->SetColor(NicknameRule::IsValid(text) ? Colors::white : Colors::orange);
}

void PlayerCard::OnEndEdit(const std::string& text) {
    // A rejected name leaves the stored one alone; reopening the screen brings that one back.
    if (!NicknameRule::IsValid(text)) return;
    PrefsManager::SetNicknameChanged();
    PrefsManager::SaveNickname(text);
}

}  // namespace kestrel
