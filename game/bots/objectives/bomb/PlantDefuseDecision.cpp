/*
 * Tells whether a bot can start on the bomb now: both sides share the zone test but read the
 * planted flag the opposite way. The answer holds only for this moment, so
 * PlantDefuseAction::Finish looks at the bomb again after its delay, when another player may have
 * been faster.
 */
#include "game/bots/objectives/bomb/PlantDefuseDecision.h"

#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/match/bomb/BombPlaceManager.h"

namespace kestrel {

bool PlantDefuseDecision::Decide(StateController& controller) {
    CharacterBehaviour* body = controller.Body();
    BombPlaceManager* sites = BombPlaceManager::get();
    if (!body || !sites || !ObjectiveContext::IsClassic()) return false;
    bool planted = ObjectiveContext::IsBombPlanted();
    switch (ObjectiveContext::TeamOf(body)) {
        case Team::CT:
            return planted && sites->IsPlayerInPlantZone(*body);
        case Team::T:
            return !planted && sites->IsPlayerInPlantZone(*body);
        default:
            return false;
    }
}

}  // namespace kestrel
