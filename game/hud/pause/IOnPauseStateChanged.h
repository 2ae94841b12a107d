#pragma once

#include "game/hud/pause/PauseState.h"

namespace kestrel {

// The pages of the pause overlay hear which one is shown.
class IOnPauseStateChanged {
public:
    virtual ~IOnPauseStateChanged() = default;
    virtual void OnPauseStateChanged(PauseState state) = 0;
};

}  // namespace kestrel
