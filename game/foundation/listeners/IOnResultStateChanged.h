#pragma once

#include "game/foundation/ResultState.h"

namespace kestrel {

// The results scene switched panel.
class IOnResultStateChanged {
public:
    virtual ~IOnResultStateChanged() = default;
    virtual void OnResultStateChanged(ResultState state) = 0;
};

}  // namespace kestrel
