#pragma once

#include "game/foundation/StateHolder.h"
#include "game/results/IOnResultStateChanged.h"
#include "game/results/ResultState.h"

namespace kestrel {

// The results scene's panels: every panel, shown or not, hears each change.
class ResultStateManager
    : public StateHolder<ResultState, IOnResultStateChanged, &IOnResultStateChanged::OnResultStateChanged> {};

}  // namespace kestrel
