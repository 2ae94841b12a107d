#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/bots/brain/EnemyVariables.h"
#include "game/combat/health/IOnDamageTaken.h"
#include "game/combat/health/OnPlayer.h"
#include "game/foundation/WeaponInfo.h"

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

    void TransitionToState(const std::shared_ptr<State>& nextState, Decision* decision);
    void CheckStateChange();
    void UpdateDistanceToPatrolPoint();

    void OnDamageTaken(int shooterActorId) override { variables.currentDamageFromActorId = shooterActorId; }

    void Start() override;
    void Update() override;

private:
    engine::Coroutine TransitionLoop();
    engine::Coroutine DistanceLoop();
};

}  // namespace kestrel
