/*
 * Reports whether the brain's aim target is finished and clears it in the same step. Having no
 * target at all also counts as finished.
 */
#include "game/bots/combat/TargetDeadDecision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bots/brain/StateController.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/HealthManager.h"

namespace kestrel {

bool TargetDeadDecision::Decide(StateController& controller) {
    if (CharacterBehaviour* target = controller.aimTarget.Get()) {
        HealthManager* health = target->healthManager ? target->healthManager.Get() : target->GetComponent<HealthManager>();
        // Without a health manager death cannot be told, so the target is kept and the message is
        // logged again on each such call.
        if (!health) {
            engine::Log("Assign a health manager to " + controller.GetGameObject()->Name());
            return false;
        }
        if (!health->IsDead()) return false;
    }
    controller.aimTarget.Reset();
    return true;
}

}  // namespace kestrel
