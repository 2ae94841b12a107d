#pragma once

#include "game/foundation/StateHolder.h"
#include "game/hud/pause/IOnPauseStateChanged.h"
#include "game/hud/pause/PauseState.h"

namespace kestrel {

// The pause overlay's two pages.
class PauseStateManager
    : public StateHolder<PauseState, IOnPauseStateChanged, &IOnPauseStateChanged::OnPauseStateChanged> {};

}  // namespace kestrel
