#include "game/bots/objectives/PatrolAction.h"

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "game/bots/BotsWaypointsManager.h"
#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"
#include "game/match/PatrolPoint.h"

namespace kestrel {

namespace {

// Draws for a point other than the one given up; a map with one reachable choice gets it anyway.
constexpr int kRedraws = 4;

}  // namespace

void PatrolAction::OnEnableAction(StateController& controller) {
    // Stops a look-around turn left over from checking a point.
    engine::Tweens::Rewind(ObjectiveContext::BotTransform(controller));
    if (!controller.patrolTarget)
        if (BotsWaypointsManager* waypoints = BotsWaypointsManager::get())
            controller.patrolTarget.Reset(waypoints->GetNextPatrolPoint(controller));
    WalkToTarget(controller);
    controller.variables.firstPatrolPointPassed = true;
}

void PatrolAction::Act(StateController& controller) {
    ObjectiveContext::SetCrouch(controller, false);
    engine::NavMeshAgent* nav = controller.nav.Get();
    if (!nav || !nav->IsOnNavMesh() || nav->PathPending() || !controller.patrolTarget) return;
    float& stuckTime = controller.variables.patrolTimer;
    if (nav->PathStatus() != engine::NavMeshPathStatus::PathComplete) {
        ChooseAnotherPoint(controller);
        return;
    }
    // The agent's own arrival counts too: a bot standing at its goal is not stuck.
    if (nav->RemainingDistance() <= nav->StoppingDistance() || nav->Arrived()) {
        stuckTime = 0;
        return;
    }
    stuckTime = glm::length(nav->Velocity()) < kStuckSpeed ? stuckTime + engine::Time::deltaTime() : 0.f;
    if (stuckTime >= kGiveUpSeconds) ChooseAnotherPoint(controller);
}

void PatrolAction::WalkToTarget(StateController& controller) {
    controller.variables.patrolTimer = 0;
    PatrolPoint* target = controller.patrolTarget.Get();
    engine::NavMeshAgent* nav = controller.nav.Get();
    if (!target || !nav) return;
    // The last walk's distance is stale until the new path is known; without this a bot standing
    // on its old point would count the new one as reached at once.
    controller.variables.distanceToPatrolPoint = -1;
    nav->SetDestination(target->GetGoPosition());
    nav->SetSpeed(engine::Random::Range(kMinSpeed, kMaxSpeed));
    nav->SetAngularSpeed(kAngularSpeed);
}

void PatrolAction::ChooseAnotherPoint(StateController& controller) {
    BotsWaypointsManager* waypoints = BotsWaypointsManager::get();
    if (!waypoints) return;
    PatrolPoint* givenUp = controller.patrolTarget.Get();
    PatrolPoint* next = nullptr;
    for (int i = 0; i < kRedraws && (!next || next == givenUp); ++i)
        next = waypoints->GetNextPatrolPoint(controller);
    controller.patrolTarget.Reset(next);
    WalkToTarget(controller);
}

}  // namespace kestrel
