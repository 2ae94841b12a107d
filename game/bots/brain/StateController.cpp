/*
 * Drives one bot by handing its controller to the current state. Start finds the body's
 * components, enters the first state and launches two loops, one testing transitions and one
 * measuring the way left to the patrol point. Update runs the actions and feeds the movement
 * direction to the animator. Losing the body stops all of this.
 */
#include "game/bots/brain/StateController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Random.h"
#include "game/bots/brain/State.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"

namespace kestrel {

using namespace engine;

namespace {

// A new random wait is drawn for each check, which keeps bots from all thinking in the same frame.
float TransitionDelay() { return Random::Range(0.25f, 0.4f); }
float DistanceDelay() { return Random::Range(0.3f, 0.6f); }

}  // namespace

Team StateController::GetTeam() const {
    CharacterBehaviour* body = Body();
    return body && body->playerData ? body->playerData->team : Team::Null;
}

Transform* StateController::BodyTransform() const {
    CharacterBehaviour* body = Body();
    return body ? body->GetTransform() : nullptr;
}

void StateController::TransitionToState(const std::shared_ptr<State>& nextState, Decision*) {
    // A state of a graph that has since been dropped reads as none: stay rather than go blank.
    if (nextState && nextState != remainState) currentState = nextState;
}

void StateController::CheckStateChange() {
    // The delayed call holds a Ref, not a raw pointer, so a brain destroyed during the wait is
    // skipped.
    Ref<StateController> self(this);
    Util::Delayed(TransitionDelay(), [self] {
        if (StateController* brain = self.Get()) brain->CheckTransitionsNow();
    });
}

void StateController::UpdateDistanceToPatrolPoint() {
    Ref<StateController> self(this);
    Util::Delayed(DistanceDelay(), [self] {
        if (StateController* brain = self.Get()) brain->RefreshDistanceNow();
    });
}

void StateController::Start() {
    if (CharacterBehaviour* body = Body()) {
        animator.Reset(body->GetComponent<Animator>());
        nav.Reset(body->GetComponent<NavMeshAgent>());
    }
    // The burst length is copied once here; a later change of maximumBurst does not reach the
    // variables.
    variables.shotsInRound = static_cast<float>(maximumBurst);
    // Without a graph (a broken file was reported at load) the brain stays idle.
    if (!currentState) return;
    // The local pointer keeps the state alive while its hooks run, even if one of them changes
    // currentState.
    std::shared_ptr<State> start = currentState;
    start->OnEnableActions(*this);
    StartCoroutine(this, TransitionLoop());
    StartCoroutine(this, DistanceLoop());
}

void StateController::Update() {
    if (!Body()) return;
    if (std::shared_ptr<State> state = currentState) state->DoActions(*this);
    AnimateVelocity();
}

void StateController::AnimateVelocity() {
    Animator* anim = animator.Get();
    NavMeshAgent* agent = nav.Get();
    Transform* body = BodyTransform();
    if (!anim || !agent || !body) return;
    // Direction only: the blend tree picks the run cycle, the agent's speed moves the body.
    Vector3 velocity = agent->Velocity();
    float length = glm::length(velocity);
    // A standing agent has a length near zero; dividing by it would give invalid numbers, so the
    // direction becomes zero.
    Vector3 direction = length > 0.00001f ? velocity / length : Vector3(0.f);
    // The dot products turn a world direction into the body's own axes: straight ahead gives X 0
    // and Z 1, diagonally forward right about 0.71 each.
    anim->SetFloat("VelocityX", glm::dot(direction, body->Right()), kVelocityDampTime, Time::deltaTime());
    anim->SetFloat("VelocityZ", glm::dot(direction, body->Forward()), kVelocityDampTime, Time::deltaTime());
}

void StateController::CheckTransitionsNow() {
    if (!Body() || !currentState) return;
    // The check may replace currentState, so this copy keeps the state being run from being freed
    // under it.
    std::shared_ptr<State> state = currentState;
    state->CheckTransitions(*this);
}

void StateController::RefreshDistanceNow() {
    if (!Body()) return;
    NavMeshAgent* agent = nav.Get();
    variables.distanceToPatrolPoint = agent ? Util::GetPathRemainingDistance(agent) : -1;
}

Coroutine StateController::TransitionLoop() {
    while (Body()) {
        co_await WaitForSeconds{TransitionDelay()};
        // The body can vanish during the wait, so it is tested again before the check.
        if (!Body()) co_return;
        CheckTransitionsNow();
    }
}

Coroutine StateController::DistanceLoop() {
    while (Body()) {
        co_await WaitForSeconds{DistanceDelay()};
        if (!Body()) co_return;
        RefreshDistanceNow();
    }
}

}  // namespace kestrel
