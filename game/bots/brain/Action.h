#pragma once

#include <string>
#include <string_view>

namespace kestrel {

class StateController;

// Work done while a state is active. One object is shared by every bot whose states name it, so
// fields kept here are shared between those bots; per-bot values live in the controller.
class Action {
public:
    virtual ~Action() = default;
    // Every frame while the state is active.
    virtual void Act(StateController& controller) = 0;
    // When the state becomes active.
    virtual void OnEnableAction(StateController& controller) {}

    // The object's name in the state graph.
    // A tuning value from the state graph file; false when the class has no such value.
    virtual bool SetParameter(std::string_view key, float value) { return false; }

    std::string name;
};

}  // namespace kestrel
