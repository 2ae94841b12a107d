#pragma once

#include "game/foundation/ResultState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnResultStateChanged.h"

namespace kestrel {

// The results scene's panels.
class ResultStateManager
    : public StateHolder<ResultState, IOnResultStateChanged, &IOnResultStateChanged::OnResultStateChanged> {
public:
};

}  // namespace kestrel
