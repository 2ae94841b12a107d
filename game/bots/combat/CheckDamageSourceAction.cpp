/*
 * Turns a bot that was hit towards its shooter, using the actor id kept in the brain's variables.
 * All the work is scheduled on entry: the body stops, waits 0.4 s and turns for 0.2 s, well before
 * the id is cleared at 1.5 s.
 */
#include "game/bots/combat/CheckDamageSourceAction.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/bots/brain/StateController.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/Util.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

using namespace engine;

void CheckDamageSourceAction::OnEnableAction(StateController& controller) {
    PlayersManager* roster = PlayersManager::Get();
    CharacterBehaviour* shooter = roster ? roster->GetCharacterOf(controller.variables.currentDamageFromActorId) : nullptr;
    Transform* body = controller.BodyTransform();
    if (shooter && body) {
        if (NavMeshAgent* agent = controller.nav.Get()) agent->SetDestination(body->Position());
        // Copied now, so the later turn needs no living shooter.
        Vector3 shooterPosition = shooter->GetTransform()->Position();
        Ref<Transform> turning(body);
        // Owned by the brain, so the sequence ends with it; the bot's own transform tweens are
        // what gets rewound, never this sequence.
        Tweens::NewSequence(&controller)
            .AppendInterval(kTurnDelay)
            .AppendCallback([turning, shooterPosition] {
                Transform* t = turning.Get();
                if (!t) return;
                Tweens::Rewind(t);
                Tweens::LookAt(t, shooterPosition, kTurnTime).OnUpdate([turning] {
                    // A shooter standing higher or lower would tilt the body, so only the yaw of
                    // each step is kept.
                    if (Transform* upright = turning.Get()) upright->SetEulerAngles({0, upright->EulerAngles().y, 0});
                });
            });
    }
    // Scheduled even when no shooter was found, so the id still returns to -1.
    Ref<StateController> brain(&controller);
    Util::Delayed(kForgetTime, [brain] {
        if (StateController* b = brain.Get()) b->variables.currentDamageFromActorId = -1;
    });
}

}  // namespace kestrel
