#pragma once

#include "game/foundation/ControlsCustomizationState.h"

namespace kestrel {

// The controls editor changed step.
class IOnControlsCustomizationStateChanged {
public:
    virtual ~IOnControlsCustomizationStateChanged() = default;
    virtual void OnControlsCustomizationStateChanged(ControlsCustomizationState newState) = 0;
};

}  // namespace kestrel
