/*
 * Declares a dialog that opens and closes with the editor state and answers clicks by the state
 * current at that moment.
 */
#pragma once

#include "engine/core/Object.h"
#include "game/foundation/UiPanel.h"
#include "game/hud/customization/IOnControlsCustomizationStateChanged.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The editor's question before applying, resetting or leaving; its texts follow the state.
class ControlsConfirmLayout : public UiPanel, public IOnControlsCustomizationStateChanged {
public:
    // Used for fading in only; hiding starts no tween.
    static constexpr float kFadeTime = 0.3f;

    // The three texts are rewritten by Show before each question appears.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::Text> cancelText;

    void Start() override;
    void OnControlsCustomizationStateChanged(ControlsCustomizationState newState) override;

    void OnConfirmClick();
    void OnCancelClick();
    void Close();

private:
    void Show(ControlsCustomizationState state);
    static void LeaveToMenu();
};

}  // namespace kestrel
