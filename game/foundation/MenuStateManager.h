#pragma once

#include "game/foundation/MenuState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The main menu's panels.
class MenuStateManager
    : public StateHolder<MenuState, IOnMenuStateListener, &IOnMenuStateListener::OnMenuStateChanged> {
public:
    // The state before the last UpdateState.
    static inline MenuState& prevState = previous;

    static bool PrevIs(MenuState s) { return prevState == s; }
};

}  // namespace kestrel
