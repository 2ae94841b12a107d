#pragma once

#include "game/hud/customization/ControlsCustomizationState.h"

namespace kestrel {

// The controls editor changed its state.
class IOnControlsCustomizationStateChanged {
public:
    virtual ~IOnControlsCustomizationStateChanged() = default;
    virtual void OnControlsCustomizationStateChanged(ControlsCustomizationState newState) = 0;
};

}  // namespace kestrel
