/*
 * Answers whether the round already has the bomb result that the bot's side works for. For T the
 * planted flag is enough, wherever the bot stands, while a CT bot must also be inside a plant
 * zone.
 */
#include "game/bots/objectives/bomb/BombAlreadyPlantedDecision.h"

#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/match/bomb/BombPlaceManager.h"

namespace kestrel {

bool BombAlreadyPlantedDecision::Decide(StateController& controller) {
    CharacterBehaviour* body = controller.Body();
    if (!body || !ObjectiveContext::IsClassic()) return false;
    switch (ObjectiveContext::TeamOf(body)) {
        case Team::T:
            return ObjectiveContext::IsBombPlanted();
        case Team::CT: {
            BombPlaceManager* sites = BombPlaceManager::get();
            return sites && sites->IsPlayerInPlantZone(*body) && ObjectiveContext::IsBombDefused();
        }
        // A body without a player record has team Null and ends up here.
        default:
            return false;
    }
}

}  // namespace kestrel
