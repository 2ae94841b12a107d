#pragma once

#include "game/foundation/Util.h"

namespace kestrel {

// A static state machine of one screen: `state` (0 at start) and the value before the last
// UpdateState. UpdateState always announces, also when the state did not change, and each
// listener reads `state` at the moment it is called, so a listener that sets another state
// makes the remaining listeners of the outer pass see the newer one.
template <class State, class Listener, void (Listener::*Handler)(State)>
class StateHolder {
public:
    static inline State state{};

    static void UpdateState(State newState) {
        previous = state;
        state = newState;
        Util::Raise<Listener>([](Listener& l) { (l.*Handler)(state); });
    }
    static bool NowIs(State s) { return state == s; }
    static State GetCurrentState() { return state; }

protected:
    static inline State previous{};
};

}  // namespace kestrel
