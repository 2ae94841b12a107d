#pragma once

#include "engine/core/Component.h"
#include "game/hud/customization/IOnControlsCustomizationReset.h"

namespace kestrel {

// The controls editor's own buttons: apply, reset, back, and a touch on the empty screen.
class ControlsCustomizationMainScreen : public engine::Behaviour, public IOnControlsCustomizationReset {
public:
    void Start() override;
    void OnControlsCustomizationReset() override;

    void OnApplyClicked();
    void OnResetClicked();
    void OnBackgroundClick();
    void Close();
};

}  // namespace kestrel
