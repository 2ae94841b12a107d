#pragma once

#include "game/foundation/PauseState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnPauseStateChanged.h"

namespace kestrel {

// The pause overlay's pages.
class PauseStateManager
    : public StateHolder<PauseState, IOnPauseStateChanged, &IOnPauseStateChanged::OnPauseStateChanged> {
public:
};

}  // namespace kestrel
