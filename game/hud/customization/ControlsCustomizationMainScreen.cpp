/*
 * Turns the editor's buttons into state changes and leaves the reaction to the state's listeners.
 * Nothing is saved, reset or left from here: those follow from the answer to the question.
 */
#include "game/hud/customization/ControlsCustomizationMainScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/customization/ControlsCustomizationStateManager.h"

namespace kestrel {

using State = ControlsCustomizationState;

void ControlsCustomizationMainScreen::Start() {
    // The look area would take every touch between the controls.
    for (LookJoystick* look : engine::Engine::Get().FindObjectsOfType<LookJoystick>(true))
        engine::Destroy(look->GetGameObject());
    // Leaving through the confirm dialog does not set the state back, so each opening has to start
    // by setting Main.
    ControlsCustomizationStateManager::UpdateState(State::Main);
}

void ControlsCustomizationMainScreen::OnControlsCustomizationReset() {
    // Closes the reset question, since the dialog raises this event without changing the state
    // itself.
    ControlsCustomizationStateManager::UpdateState(State::Main);
}

void ControlsCustomizationMainScreen::OnApplyClicked() {
    ControlsCustomizationStateManager::UpdateState(State::ConfirmApply);
}

void ControlsCustomizationMainScreen::OnResetClicked() {
    ControlsCustomizationStateManager::UpdateState(State::ConfirmReset);
}

void ControlsCustomizationMainScreen::OnBackgroundClick() {
    ControlsCustomizationStateManager::UpdateState(State::Main);
}

void ControlsCustomizationMainScreen::Close() {
    ControlsCustomizationStateManager::UpdateState(State::ConfirmExit);
}

}  // namespace kestrel
