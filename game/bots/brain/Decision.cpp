/*
 * Gathers a bot's enemies from the player roster and leaves the verdict to the caller's handler.
 */
#include "game/bots/brain/Decision.h"

#include "game/bots/brain/StateController.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

bool Decision::CheckTargetsInRadius(StateController* controller, const HandeTargets& handleTargets) {
    if (!engine::IsAlive(controller)) return false;
    std::vector<CharacterBehaviour*>& enemies = controller->enemiesInView;
    enemies.clear();
    if (PlayersManager* roster = PlayersManager::Get()) {
        Team own = controller->GetTeam();
        roster->ForEachCharacter([&](CharacterBehaviour* body) {
            // A body without player data has no side to compare, so it is left out.
            if (body->playerData && body->playerData->team != own) enemies.push_back(body);
        });
    }
    // The handler also runs with an empty list, as when there is no roster, so it must handle
    // having no targets.
    return handleTargets(*controller, !enemies.empty(), enemies);
}

}  // namespace kestrel
