#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/bots/brain/Transition.h"

namespace kestrel {

class Action;
class StateController;

// A state of the bot brain: what runs while it is active and how it is left. One object is shared
// by every bot; all per-bot values live in the controller.
class State {
public:
    std::string name;
    std::vector<std::shared_ptr<Action>> actions;
    std::vector<Transition> transitions;
    // Editor marker colour; not used at run time.
    engine::Color sceneGizmoColor{0.5f, 0.5f, 0.5f, 1};

    // Actions' OnEnableAction in order, then the decisions' OnEnableDecision from the last
    // transition to the first.
    void OnEnableActions(StateController& controller) const;
    void DoActions(StateController& controller) const;
    // Takes the first transition that leads to another state (entering it) and evaluates no
    // decision after it.
    void CheckTransitions(StateController& controller) const;
};

}  // namespace kestrel
