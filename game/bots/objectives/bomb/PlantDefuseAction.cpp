#include "game/bots/objectives/bomb/PlantDefuseAction.h"

#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"
#include "game/match/bomb/BombPlaceManager.h"

namespace kestrel {

void PlantDefuseAction::OnEnableAction(StateController& controller) {
    ObjectiveContext::SetCrouch(controller, true);
    // Owned by the brain, which a death removes at once: a bot killed meanwhile does nothing.
    engine::StartCoroutine(&controller, FinishLater(engine::Ref<StateController>(&controller)));
}

void PlantDefuseAction::Finish(StateController& controller) {
    CharacterBehaviour* body = controller.Body();
    if (!body) return;
    BombPlaceManager* sites = BombPlaceManager::get();
    if (sites && !ObjectiveContext::IsDead(body)) {
        bool planted = ObjectiveContext::IsBombPlanted();
        switch (ObjectiveContext::TeamOf(body)) {
            case Team::T:
                if (!planted && sites->IsPlayerInPlantZone(*body)) {
                    sites->SetBombPlanted(sites->GetNearestPlant(*body), true);
                    // Counted like the player's, so a match's results show who planted.
                    if (body->playerData) body->playerData->plants += 1;
                }
                break;
            case Team::CT:
                // Where the bot stands now is not tested again.
                if (planted && !ObjectiveContext::IsBombDefused()) {
                    sites->SetBombDefused();
                    if (body->playerData) body->playerData->defuses += 1;
                }
                break;
            default:
                break;
        }
    }
    ObjectiveContext::SetCrouch(controller, false);
}

engine::Coroutine PlantDefuseAction::FinishLater(engine::Ref<StateController> brain) {
    co_await engine::WaitForSeconds{kDelay};
    if (StateController* controller = brain.Get()) Finish(*controller);
}

}  // namespace kestrel
