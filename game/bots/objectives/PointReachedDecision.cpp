#include "game/bots/objectives/PointReachedDecision.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/bots/brain/StateController.h"

namespace kestrel {

// PatrolAction sets the distance to -1 when a walk starts, so a negative value means "not known
// yet". Each true answer adds one to the counter, so Decide is not a free query.
bool PointReachedDecision::Decide(StateController& controller) {
    const engine::NavMeshAgent* nav = controller.nav.Get();
    float distance = controller.variables.distanceToPatrolPoint;
    if (!nav || distance < 0 || distance >= nav->StoppingDistance()) return false;
    ++controller.variables.passedPatrolPointsCount;
    return true;
}

}  // namespace kestrel
