#pragma once

#include "game/foundation/GameContext.h"
#include "game/foundation/Util.h"

namespace kestrel {

// The state machine of one screen: `state` (0 at start) and the value before the last
// UpdateState. UpdateState always announces, also when the state did not change, and each
// listener reads `state` at the moment it is called, so a listener that sets another state
// makes the remaining listeners of the outer pass see the newer one.
template <class State, class Listener, void (Listener::*Handler)(State)>
class StateHolder {
public:
    static void UpdateState(State newState) {
        Values& values = Current();
        values.previous = values.state;
        values.state = newState;
        Util::Raise<Listener>([](Listener& l) { (l.*Handler)(Current().state); });
    }
    static bool NowIs(State s) { return Current().state == s; }
    static State GetCurrentState() { return Current().state; }
    // The state before the last UpdateState.
    static State GetPreviousState() { return Current().previous; }

private:
    // Each holder's values belong to the running game.
    struct Values {
        State state{};
        State previous{};
    };
    static Values& Current() { return GameContext::Get().Part<Values>(); }
};

}  // namespace kestrel
