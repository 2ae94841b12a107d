#pragma once

#include "game/foundation/PauseState.h"

namespace kestrel {

// The pause overlay switched page.
class IOnPauseStateChanged {
public:
    virtual ~IOnPauseStateChanged() = default;
    virtual void OnPauseStateChanged(PauseState state) = 0;
};

}  // namespace kestrel
