/*
 * Picks the pilot's task and destination from the state of the match. Decide answers Idle without
 * player data or a running round, Hunt outside the classic mode, and otherwise chooses by team,
 * planted bomb and what the player may do, with Hunt as the fallback. The site to attack and the
 * guard angle are drawn once at construction, so repeated decisions agree.
 */
#include "game/autopilot/ObjectivePlanner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationService.h"
#include "game/autopilot/TargetPicker.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/ClassicRoundManager.h"

namespace kestrel {

using engine::Vector3;

namespace {

// Far enough from the bomb to live through most of its blast, near enough to watch the site.
constexpr float kGuardDistance = 6;
constexpr float kSnapDistance = 3;
// Inside a site box the pilot walks to its middle before holding the button.
constexpr float kSiteArriveRadius = 0.5f;
constexpr float kHuntArriveRadius = 2.5f;

// Falls back to the point itself when there is no mesh or nothing within range, so the result may
// lie off the mesh.
Vector3 OnMesh(const Vector3& point, float within) {
    const auto& mesh = engine::NavigationService::Get().GetNavMesh();
    engine::NavMeshHit hit;
    if (mesh && mesh->SamplePosition(point, within, engine::NavMesh::kAllAreas, hit)) return hit.position;
    return point;
}

// A missing rules object counts as not running. The round-end check applies to classic rules
// alone; others stop only at the end of the game.
bool RoundRunning() {
    // Not RoundManager::get(): between the rules' end and the body's, a missing rules object is
    // no news worth a log line.
    RoundManager* rules = engine::Engine::Get().FindObjectOfType<RoundManager>();
    ClassicRoundManager* classic = rules ? rules->asClassic() : nullptr;
    return rules && !rules->IsGameEnded() && !(classic && classic->IsRoundEnded());
}

}  // namespace

// site and guardAngle draw from random, so it must stay declared before them in the class.
ObjectivePlanner::ObjectivePlanner(uint64_t seed)
    : random(seed), site(random.Range(0, 2) == 0 ? Plant::A : Plant::B), guardAngle(random.Range(0.f, 360.f)) {}

// Gives the world origin when the site manager or a corner is absent; otherwise the middle of the
// box at its lower corner's height, moved to the mesh.
Vector3 ObjectivePlanner::SitePoint(Plant plant) {
    BombPlaceManager* sites = BombPlaceManager::get();
    if (!sites) return Vector3(0.f);
    const auto& lo = plant == Plant::A ? sites->bombMinA : sites->bombMinB;
    const auto& hi = plant == Plant::A ? sites->bombMaxA : sites->bombMaxB;
    if (!lo || !hi) return Vector3(0.f);
    Vector3 centre = (lo->Position() + hi->Position()) * 0.5f;
    centre.y = std::min(lo->Position().y, hi->Position().y);
    return OnMesh(centre, kSnapDistance);
}

PilotGoal ObjectivePlanner::Hunt(const CharacterBehaviour& self) const {
    auto enemies = TargetPicker::LivingEnemies(self);
    if (enemies.empty()) return {PilotTask::Idle, self.GetTransform()->Position()};
    return {PilotTask::Hunt, enemies.front()->GetTransform()->Position(), kHuntArriveRadius};
}

PilotGoal ObjectivePlanner::Decide(const CharacterBehaviour& self) {
    Vector3 feet = self.GetTransform()->Position();
    if (!self.playerData || !RoundRunning()) return {PilotTask::Idle, feet};
    BombPlaceManager* sites = BombPlaceManager::get();
    if (GameInfo::Get().gameMode != GameMode::Classic || !sites) return Hunt(self);

    const PlayerData& me = *self.playerData;
    Plant planted = sites->currentPlant;
    if (me.team == Team::T && planted == Plant::None && me.canPlantBomb) {
        if (sites->IsPlayerInPlantZone(self)) return {PilotTask::Plant, feet, 0, true};
        return {PilotTask::GoToSite, SitePoint(site), kSiteArriveRadius};
    }
    if (me.team == Team::T && planted != Plant::None) {
        float a = guardAngle * 0.0174533f;
        // Angle 0 lies along +Z: 90 degrees puts the spot 6 units along +X before it is moved to
        // the mesh.
        Vector3 spot = SitePoint(planted) + Vector3(std::sin(a), 0, std::cos(a)) * kGuardDistance;
        return {PilotTask::Guard, OnMesh(spot, kGuardDistance), 1.f};
    }
    if (me.team == Team::CT && planted != Plant::None && me.canDefuseBomb) {
        if (sites->IsPlayerInPlantZone(self)) return {PilotTask::Defuse, feet, 0, true};
        return {PilotTask::GoToBomb, SitePoint(planted), kSiteArriveRadius};
    }
    // Also covers a T who cannot plant while no bomb is down, and a CT with none planted or unable
    // to defuse.
    return Hunt(self);
}

}  // namespace kestrel
