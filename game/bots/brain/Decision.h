#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class CharacterBehaviour;
class StateController;

// A yes/no test that picks one of a transition's two states. Shared like actions.
class Decision {
public:
    using HandeTargets =
        std::function<bool(StateController& controller, bool hasTargets, const std::vector<CharacterBehaviour*>& targets)>;

    virtual ~Decision() = default;
    virtual bool Decide(StateController& controller) = 0;
    // When the state holding the transition becomes active.
    virtual void OnEnableDecision(StateController& controller) {}

    // False without a brain; else handleTargets(controller, any enemies, every roster body of
    // another team). No distance limit applies despite the name.
    static bool CheckTargetsInRadius(StateController* controller, const HandeTargets& handleTargets);

    // A tuning value from the state graph file; false when the class has no such value.
    virtual bool SetParameter(std::string_view key, float value) { return false; }

    std::string name;
};

}  // namespace kestrel
