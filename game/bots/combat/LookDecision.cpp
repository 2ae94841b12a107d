/*
 * Chooses an aim target by sight from the enemies that CheckTargetsInRadius hands to the callback.
 * MyHandleTargets keeps a list of those that passed the ray test, sometimes reuses it, and aims at
 * the nearest one. A false answer leaves the brain's earlier aim target in place.
 */
#include "game/bots/combat/LookDecision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bots/brain/StateController.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"

namespace kestrel {

using namespace engine;

bool LookDecision::Decide(StateController& controller) {
    return CheckTargetsInRadius(&controller, [this](StateController& c, bool hasTargets,
                                                    const std::vector<CharacterBehaviour*>& enemies) {
        return MyHandleTargets(c, hasTargets, enemies);
    });
}

bool LookDecision::MyHandleTargets(StateController& controller, bool hasTargets,
                                   const std::vector<CharacterBehaviour*>& enemies) {
    if (!hasTargets) return false;
    // An empty list is rebuilt on every call. Otherwise 30% of calls skip the rays and may pick an
    // enemy that has since gone behind cover.
    if (possibleEnemies.empty() || Util::RandomBool(kRefreshChance)) {
        possibleEnemies.clear();
        for (CharacterBehaviour* enemy : enemies)
            if (IsCharacterVisible(controller, *enemy)) possibleEnemies.emplace_back(enemy);
    }
    if (possibleEnemies.empty()) return false;
    Transform* self = controller.BodyTransform();
    if (!self) return false;
    CharacterBehaviour* nearest = nullptr;
    // Also the upper limit: an enemy 1000 or more away is not picked. At equal distances the
    // earlier entry wins.
    float nearestDistance = 1000;
    for (const auto& ref : possibleEnemies) {
        CharacterBehaviour* enemy = ref.Get();
        // The list outlives the call that built it, so an enemy in it may be gone by now.
        if (!enemy) continue;
        float distance = glm::distance(self->Position(), enemy->GetTransform()->Position());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = enemy;
        }
    }
    if (!nearest) return false;
    controller.aimTarget.Reset(nearest);
    return true;
}

bool LookDecision::IsCharacterVisible(StateController& controller, CharacterBehaviour& aim) const {
    Transform* eye = controller.eye.Get();
    Transform* aimPoint = aim.botTarget.Get();
    if (!eye || !aimPoint) return false;
    // An enemy 20 m away can be seen in the other modes but not in GunGame, where sight ends at 14
    // m.
    float reach =
        GameInfo::Get().gameMode == GameMode::GunGame ? kGunGameSightDistance : kClassicSightDistance;
    Vector3 direction = aimPoint->Position() - eye->Position();
    RaycastHit hit;
    if (!Physics::Raycast(eye->Position(), direction, hit, reach)) return false;
    GameObject* hitObject = hit.GetGameObject();
    // Comparing with aim itself means that a wall or another character in between blocks the view.
    return hitObject && hitObject->GetComponentInParent<CharacterBehaviour>(true) == &aim;
}

}  // namespace kestrel
