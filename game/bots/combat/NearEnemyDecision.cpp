/*
 * Looks for an enemy at close range by distance alone, without a sight test, so walls do not
 * matter. The old aim target is dropped first, so a false answer leaves the brain with none.
 */
#include "game/bots/combat/NearEnemyDecision.h"

#include "engine/core/Transform.h"
#include "game/bots/brain/StateController.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

namespace {
constexpr float kNearDistance = 3;
}

bool NearEnemyDecision::Decide(StateController& controller) {
    controller.aimTarget.Reset();
    engine::Transform* self = controller.BodyTransform();
    PlayersManager* roster = PlayersManager::Get();
    if (!self || !roster) return false;
    Team own = controller.GetTeam();
    // Takes the first match, not the nearest: with enemies at 1 m and 2.5 m, roster order decides.
    // The team test also rules out the bot itself.
    CharacterBehaviour* near = roster->FindCharacter([&](const CharacterBehaviour& body) {
        return body.playerData && body.playerData->team != own &&
               glm::distance(self->Position(), body.GetTransform()->Position()) < kNearDistance;
    });
    controller.aimTarget.Reset(near);
    return near != nullptr;
}

}  // namespace kestrel
