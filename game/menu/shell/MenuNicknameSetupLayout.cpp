/*
 * Runs the nickname editor from the stored name to the saved one. Start fills the input and
 * listens for edits, each edit goes through CheckNickname, and its verdict in validNickname sets
 * the look of the confirm button and decides whether ConfirmNickname does its work. Menu state
 * changes fade the editor in and out and switch its layout object.
 */
#include "game/menu/shell/MenuNicknameSetupLayout.h"

#include "engine/core/GameObject.h"
#include "game/foundation/MenuStateManager.h"
#include "game/menu/shell/MenuFades.h"
#include "game/menu/shell/MenuScreen.h"
#include "game/profile/NicknameRule.h"
#include "game/profile/PrefsManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

namespace {
constexpr float kShowDelay = 0.2f;
constexpr float kFade = 0.3f;
}  // namespace

void MenuNicknameSetupLayout::Start() {
    // Hidden unless a state change that came first already showed it.
    if (!MenuStateManager::NowIs(MenuState::NicknameSetup)) {
        if (canvasGroup) {
            canvasGroup->SetAlpha(0);
            MenuFades::SetClickable(canvasGroup.Get(), false);
        }
        if (layout) layout->SetActive(false);
    }
    if (nicknameInput) {
        // Filling the field this way does not call the listeners, which is why Start runs
        // CheckNickname itself at the end. Without that call the button would not reflect the
        // stored name.
        nicknameInput->SetTextWithoutNotify(PrefsManager::GetNickname());
        engine::Ref<MenuNicknameSetupLayout> self(this);
        nicknameInput->onValueChanged.AddListener([self](const std::string&) {
            if (self) self->CheckNickname();
        });
    }
    CheckNickname();
}

void MenuNicknameSetupLayout::CheckNickname() {
    // A missing input counts as an invalid name, so the confirm button is dimmed then too.
    validNickname = nicknameInput && NicknameRule::IsValid(nicknameInput->GetText());
    ShowConfirm();
}

void MenuNicknameSetupLayout::ShowConfirm() {
    if (confirmBtn) confirmBtn->SetAlpha(validNickname ? kValidAlpha : kInvalidAlpha);
}

// The button is only dimmed, not disabled, so a press on a refused name still arrives here and is
// dropped. A valid name is stored before the state change, so the screens that react to
// ChooseSingleOrMulti can already read it.
void MenuNicknameSetupLayout::ConfirmNickname() {
    if (!validNickname || !nicknameInput) return;
    std::string nickname = nicknameInput->GetText();
    PrefsManager::SetNicknameChanged();
    PrefsManager::SaveNickname(nickname);
    Analytics::LogMenuNicknameSetupConfirm();
    MenuScreen::Vibrate();
    MenuStateManager::UpdateState(MenuState::ChooseSingleOrMulti);
}

// Leaves for Main without saving what was typed.
void MenuNicknameSetupLayout::Close() { MenuStateManager::UpdateState(MenuState::Main); }

void MenuNicknameSetupLayout::OnMenuStateChanged(MenuState state) {
    bool visible = state == MenuState::NicknameSetup;
    MenuFades::SetClickable(canvasGroup.Get(), visible);
    if (visible) {
        // Active before the fade starts, so there is something to see while the alpha rises.
        if (layout) layout->SetActive(true);
        Analytics::LogMenuNicknameSetup();
        MenuFades::FadeTo(canvasGroup.Get(), 1, kFade, kShowDelay);
        return;
    }
    engine::Ref<engine::GameObject> content = layout;
    MenuFades::FadeTo(canvasGroup.Get(), 0, kFade, 0, [content] {
        // The editor may have been reopened during the fade out, so the layout is switched off
        // only if the state is still a different one.
        if (content && !MenuStateManager::NowIs(MenuState::NicknameSetup)) content->SetActive(false);
    });
}

}  // namespace kestrel
