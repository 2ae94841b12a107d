#pragma once

#include "game/results/ResultState.h"

namespace kestrel {

// The results scene moved to another panel.
class IOnResultStateChanged {
public:
    virtual ~IOnResultStateChanged() = default;
    virtual void OnResultStateChanged(ResultState state) = 0;
};

}  // namespace kestrel
