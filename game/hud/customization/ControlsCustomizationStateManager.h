#pragma once

#include "game/foundation/StateHolder.h"
#include "game/hud/customization/IOnControlsCustomizationStateChanged.h"

namespace kestrel {

// The controls editor's state, announced to the editor panel and the confirmation dialog.
class ControlsCustomizationStateManager
    : public StateHolder<ControlsCustomizationState, IOnControlsCustomizationStateChanged,
                         &IOnControlsCustomizationStateChanged::OnControlsCustomizationStateChanged> {};

}  // namespace kestrel
