/*
 * Runs a state's actions and tests its transitions on behalf of the controller passed in, which
 * holds the current state.
 */
#include "game/bots/brain/State.h"

#include "game/bots/brain/Action.h"
#include "game/bots/brain/Decision.h"
#include "game/bots/brain/StateController.h"

namespace kestrel {

void State::OnEnableActions(StateController& controller) const {
    for (const auto& action : actions) action->OnEnableAction(controller);
    for (auto it = transitions.rbegin(); it != transitions.rend(); ++it) it->decision->OnEnableDecision(controller);
}

void State::DoActions(StateController& controller) const {
    for (const auto& action : actions) action->Act(controller);
}

void State::CheckTransitions(StateController& controller) const {
    for (const Transition& transition : transitions) {
        bool decided = transition.decision->Decide(controller);
        // The states are weak links: an expired one locks to null, which TransitionToState ignores
        // just as it does the remain state.
        controller.TransitionToState((decided ? transition.trueState : transition.falseState).lock(),
                                     transition.decision.get());
        // A result that names this same state does not count as leaving: its enable hooks are not
        // run again and the next transition is tried.
        if (controller.currentState && controller.currentState.get() != this) {
            // Keep the new state alive even if a reload drops the graph while it starts.
            std::shared_ptr<State> next = controller.currentState;
            next->OnEnableActions(controller);
            return;
        }
    }
}

}  // namespace kestrel
