/*
 * Asks one of three questions, chosen by the editor state, and turns the answer into an event, a
 * state change or a return to the menu. Show runs on each announced state and either fills and
 * fades in the dialog or hides it. The click handlers read the state afresh, so the same two
 * buttons mean different things under different questions.
 */
#include "game/hud/customization/ControlsConfirmLayout.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/Util.h"
#include "game/hud/customization/ControlsCustomizationStateManager.h"
#include "game/hud/customization/IOnControlsCustomizationConfirmed.h"
#include "game/hud/customization/IOnControlsCustomizationReset.h"
#include "game/match/LoadingManager.h"

namespace kestrel {

namespace {

using State = ControlsCustomizationState;

struct Texts {
    const char* title;
    const char* confirm;
    const char* cancel;
};

// ConfirmApply takes the default texts. Its "Cancel" returns to editing, while the "No" of
// ConfirmExit leaves the editor, hence the different word.
Texts TextsOf(State state) {
    switch (state) {
        case State::ConfirmReset: return {"Reset changes?", "Reset", "No"};
        case State::ConfirmExit: return {"Apply changes?", "Apply", "No"};
        default: return {"Apply changes?", "Apply", "Cancel"};
    }
}

bool Asks(State state) {
    return state == State::ConfirmApply || state == State::ConfirmReset || state == State::ConfirmExit;
}

void SetText(const engine::Ref<engine::Text>& text, const char* value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void ControlsConfirmLayout::Start() {
    Util::SetVisibleAndClickable(canvasGroup.Get(), false);
}

void ControlsConfirmLayout::OnControlsCustomizationStateChanged(ControlsCustomizationState newState) {
    Show(newState);
}

void ControlsConfirmLayout::Show(State state) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // A fade still running must not bring a closed question back.
    engine::Tweens::Kill(group);
    if (!Asks(state)) {
        Util::SetVisibleAndClickable(group, false);
        return;
    }
    const Texts texts = TextsOf(state);
    SetText(titleText, texts.title);
    SetText(confirmText, texts.confirm);
    SetText(cancelText, texts.cancel);
    // Clicks are taken at once, while the alpha is still rising, so a quick answer need not wait
    // for the fade.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    engine::UiTweens::Fade(group, 1, kFadeTime);
}

void ControlsConfirmLayout::LeaveToMenu() {
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::Menu);
}

void ControlsConfirmLayout::OnConfirmClick() {
    switch (ControlsCustomizationStateManager::GetCurrentState()) {
        case State::ConfirmApply:
        case State::ConfirmExit:
            // Raised before the menu is loaded, since the listeners are the controls that hold the
            // edited layout.
            Util::Raise<IOnControlsCustomizationConfirmed>(
                [](IOnControlsCustomizationConfirmed& l) { l.OnControlsCustomizationConfirmed(); });
            LeaveToMenu();
            break;
        case State::ConfirmReset:
            // The state is not changed here: ControlsCustomizationMainScreen also hears the reset
            // and returns to Main, which closes this dialog.
            Util::Raise<IOnControlsCustomizationReset>(
                [](IOnControlsCustomizationReset& l) { l.OnControlsCustomizationReset(); });
            break;
        default: break;
    }
}

void ControlsConfirmLayout::OnCancelClick() {
    switch (ControlsCustomizationStateManager::GetCurrentState()) {
        case State::ConfirmApply:
        case State::ConfirmReset: ControlsCustomizationStateManager::UpdateState(State::Main); break;
        // Leaves without raising the confirmation, so the controls are not told to save.
        case State::ConfirmExit: LeaveToMenu(); break;
        default: break;
    }
}

void ControlsConfirmLayout::Close() {
    ControlsCustomizationStateManager::UpdateState(State::Main);
}

}  // namespace kestrel
