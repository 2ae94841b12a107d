#pragma once

#include "game/foundation/ControlsCustomizationState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnControlsCustomizationStateChanged.h"

namespace kestrel {

// The controls editor's steps.
class ControlsCustomizationStateManager
    : public StateHolder<ControlsCustomizationState, IOnControlsCustomizationStateChanged,
                         &IOnControlsCustomizationStateChanged::OnControlsCustomizationStateChanged> {
public:
};

}  // namespace kestrel
