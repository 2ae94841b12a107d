#pragma once

#include "game/foundation/MenuState.h"

namespace kestrel {

// The main menu's state changed.
class IOnMenuStateListener {
public:
    virtual ~IOnMenuStateListener() = default;
    virtual void OnMenuStateChanged(MenuState state) = 0;
};

}  // namespace kestrel
