#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/bots/brain/EnemyVariables.h"
#include "game/catalogue/Team.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/health/IOnDamageTaken.h"
#include "game/combat/health/OnPlayer.h"

namespace kestrel::engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace kestrel::engine

namespace kestrel {

class Decision;
class GeneralStats;
class PatrolPoint;
class State;

// A bot's brain: runs the actions of the current state every frame and checks its transitions
// every 0.25 to 0.4 s.
class StateController : public OnPlayer, public IOnDamageTaken {
public:
    // The velocity floats of the body's animation follow the agent within this time.
    static constexpr float kVelocityDampTime = 0.1f;

    std::shared_ptr<GeneralStats> generalStats;
    ClassStats classStats;
    std::shared_ptr<State> currentState;
    std::shared_ptr<State> remainState;
    engine::Ref<CharacterBehaviour> aimTarget;
    engine::Ref<PatrolPoint> patrolTarget;
    engine::Ref<engine::Transform> eye;
    std::vector<engine::Ref<engine::Transform>> helperEyes;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> nav;
    int maximumBurst = 7;
    bool reloading = false;
    EnemyVariables variables;
    // The target checks' list of enemies, kept so that checking many times a second allocates nothing.
    std::vector<CharacterBehaviour*> enemiesInView;

    // currentState = nextState unless it is the remain sentinel.
    void TransitionToState(const std::shared_ptr<State>& nextState, Decision* decision);
    // One transition check after 0.25 to 0.4 s (the loop keeps checking anyway).
    void CheckStateChange();
    // One refresh of variables.distanceToPatrolPoint after 0.3 to 0.6 s.
    void UpdateDistanceToPatrolPoint();

    // The body this brain steers; none once it died or was removed.
    CharacterBehaviour* Body() const { return player.Get(); }
    // The side of the body's record; NULL without one.
    Team GetTeam() const;
    // The body's transform, or none.
    engine::Transform* BodyTransform() const;

    void OnDamageTaken(int shooterActorId) override { variables.currentDamageFromActorId = shooterActorId; }

    void Start() override;
    void Update() override;

private:
    engine::Coroutine TransitionLoop();
    engine::Coroutine DistanceLoop();
    void CheckTransitionsNow();
    void RefreshDistanceNow();
    void AnimateVelocity();
};

}  // namespace kestrel
