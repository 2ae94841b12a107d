#pragma once

#include <memory>

namespace kestrel {

class Decision;
class State;

// One test of a state: the decision's answer picks the next state (the remain state keeps the
// current one).
struct Transition {
    std::shared_ptr<Decision> decision;
    // Weak: states point at each other, and the graph that owns them must be able to let go.
    std::weak_ptr<State> trueState;
    std::weak_ptr<State> falseState;
};

}  // namespace kestrel
