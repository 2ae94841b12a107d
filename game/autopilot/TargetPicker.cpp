/*
 * Chooses an enemy to shoot at by narrowing the roster in steps: living enemies sorted by
 * distance, then range and view angle, then a raycast. Pick runs these steps and returns the first
 * enemy to pass them, so the sort order decides the result. No state is kept between calls.
 */
#include "game/autopilot/TargetPicker.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

using engine::Vector3;

namespace {

constexpr float kChestHeight = 1.3f;
// A hit this close short of the point is the target's own surface.
constexpr float kSurfaceSlack = 0.35f;

bool Alive(const CharacterBehaviour& body) { return body.playerData && !body.playerData->dead; }

}  // namespace

std::vector<CharacterBehaviour*> TargetPicker::LivingEnemies(const CharacterBehaviour& self) {
    std::vector<CharacterBehaviour*> out;
    PlayersManager* roster = PlayersManager::Get();
    // Without its own player data the body has no team to compare, so nobody counts as an enemy.
    if (!roster || !self.playerData) return out;
    roster->ForEachCharacter([&](CharacterBehaviour* body) {
        if (body != &self && Alive(*body) && body->playerData->team != self.playerData->team) out.push_back(body);
    });
    Vector3 from = self.GetTransform()->Position();
    // Stable, so equal distances keep roster order and runs repeat exactly.
    std::stable_sort(out.begin(), out.end(), [&from](CharacterBehaviour* a, CharacterBehaviour* b) {
        return glm::length(a->GetTransform()->Position() - from) < glm::length(b->GetTransform()->Position() - from);
    });
    return out;
}

Vector3 TargetPicker::AimPoint(const CharacterBehaviour& body) {
    if (body.botTarget) return body.botTarget->Position();
    return body.GetTransform()->Position() + Vector3(0, kChestHeight, 0);
}

bool TargetPicker::InLineOfSight(const Vector3& eye, const CharacterBehaviour& target, const Vector3& point) {
    Vector3 to = point - eye;
    float distance = glm::length(to);
    // Too short to normalise: the division below would blow up near zero.
    if (distance < 1e-3f) return true;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, to / distance, hit, distance)) return true;
    // With the point 10 away, a hit at 9.7 passes the 9.65 limit and counts as clear; one at 9
    // must belong to the target.
    if (hit.distance >= distance - kSurfaceSlack) return true;
    const engine::Collider* collider = hit.collider;
    if (!collider) return false;
    // The collider may sit on a child object, so the owning body is looked up through its parents.
    return collider->GetGameObject()->GetComponentInParent<CharacterBehaviour>() == &target;
}

std::optional<PilotSighting> TargetPicker::Pick(const CharacterBehaviour& self, const Vector3& eye,
                                                const Vector3& forward) {
    int checks = 0;
    for (CharacterBehaviour* enemy : LivingEnemies(self)) {
        Vector3 point = AimPoint(*enemy);
        float distance = glm::length(point - eye);
        if (distance > kSightRange) break;
        bool near = glm::length(enemy->GetTransform()->Position() - self.GetTransform()->Position()) < kHeardDistance;
        // Half the cone lies on each side, 75 degrees. A near enemy skips this test but still
        // needs a clear line.
        if (!near && engine::math::Angle(forward, point - eye) > kFieldOfView / 2) continue;
        // Only enemies that reach the ray are counted; a fifth ends the search unexamined, which
        // bounds the raycasts per call.
        if (++checks > kMaxRayChecks) break;
        if (InLineOfSight(eye, *enemy, point)) return PilotSighting{engine::Ref<CharacterBehaviour>(enemy), point, distance};
    }
    return std::nullopt;
}

}  // namespace kestrel
