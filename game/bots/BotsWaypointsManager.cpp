/*
 * Chooses where a bot walks next. A request tries a bomb site first, then an opening point on the
 * Overkill map, then a random point; a null from one of the first two passes it on to the next.
 * The points are gathered from the children in Awake, and the random step marks its pick on the
 * point itself, a flag that all bots share, so that opening picks spread out.
 */
#include "game/bots/BotsWaypointsManager.h"

#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "game/bots/brain/EnemyVariables.h"
#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/LoadedMap.h"
#include "game/foundation/Util.h"
#include "game/match/bomb/BombPlaceManager.h"

namespace kestrel {

void BotsWaypointsManager::Awake() {
    SceneSingleton<BotsWaypointsManager>::Awake();
    // Gathers nothing if the base Awake has left this object no longer alive.
    if (!IsAlive()) return;
    patrolPoints.clear();
    for (PatrolPoint* p : GetComponentsInChildren<PatrolPoint>(true)) patrolPoints.emplace_back(p);
}

bool BotsWaypointsManager::HasBombSiteLogic() {
    const world::MapDefinition* map = LoadedMap::Get().definition;
    return map && map->waypoints.bombSites.has_value();
}

PatrolPoint* BotsWaypointsManager::GetNextPatrolPoint(StateController& controller) {
    CharacterBehaviour* body = controller.Body();
    return body ? GetNextPatrolPoint(*body, controller.variables) : nullptr;
}

PatrolPoint* BotsWaypointsManager::GetNextPatrolPoint(const CharacterBehaviour& bot,
                                                      const EnemyVariables& variables) {
    if (HasBombSiteLogic())
        if (PatrolPoint* site = GetBombSitePoint(bot, variables)) return site;
    if (GameInfo::Get().map == Map::Overkill && !variables.firstPatrolPointPassed)
        if (PatrolPoint* first = GetOverkillFirstPoint(bot)) return first;
    return ClaimRandomPoint(variables);
}

PatrolPoint* BotsWaypointsManager::GetBombSitePoint(const CharacterBehaviour& bot,
                                                    const EnemyVariables& variables) const {
    BombPlaceManager* sites = BombPlaceManager::get();
    if (!sites || !ObjectiveContext::IsClassic()) return nullptr;
    bool planted = ObjectiveContext::IsBombPlanted();
    bool toSite = false;
    switch (ObjectiveContext::TeamOf(&bot)) {
        // Before the first point is passed, the draw of 0 or 1 is never below a count of 0, so a T
        // without a near site gets no site here.
        case Team::T:
            if (planted) return sites->GetPlantPatrolPoint();
            if (PatrolPoint* near = sites->GetBombPlantInDistance(bot, kNearBombDistance)) return near;
            // After one point half of the bots head for a site, after two every one.
            toSite = engine::Random::Range(0, 2) < variables.passedPatrolPointsCount;
            break;
        case Team::CT:
            // CTs have no site to head for until the bomb is planted.
            toSite = planted;
            break;
        default:
            break;
    }
    if (!toSite) return nullptr;
    // The coin is tossed only while no plant is recorded; otherwise the recorded site decides.
    bool a =
        sites->currentPlant == Plant::A || (sites->currentPlant == Plant::None && Util::RandomBool(0.5f));
    return (a ? sites->aBombPatrolPoint : sites->bBombPatrolPoint).Get();
}

PatrolPoint* BotsWaypointsManager::GetOverkillFirstPoint(const CharacterBehaviour& bot) const {
    // Start away from the own side of the map.
    Team team = ObjectiveContext::TeamOf(&bot);
    // Stays empty when every live point prefers the bot's own team, and the null then leads to the
    // random step. A pick from here is not marked as taken, so several bots can share it.
    std::vector<PatrolPoint*> others;
    for (PatrolPoint* p : LivePoints())
        if (p->preferredTeam != team) others.push_back(p);
    return others.empty() ? nullptr : Util::Random(others);
}

PatrolPoint* BotsWaypointsManager::ClaimRandomPoint(const EnemyVariables& variables) {
    std::vector<PatrolPoint*> all = LivePoints();
    if (all.empty()) return nullptr;
    std::vector<PatrolPoint*> candidates;
    // Marks matter only for a bot's opening pick outside the gun game; later picks may land on
    // taken points.
    if (variables.firstPatrolPointPassed || ObjectiveContext::IsGunGame()) {
        candidates = all;
    } else {
        for (PatrolPoint* p : all)
            if (!p->startGameCoped) candidates.push_back(p);
        // More bots than points: every point is taken, so the late bots share one at random
        // rather than stand at their spawn.
        if (candidates.empty()) candidates = all;
    }
    // The list cannot be empty here. With three unmarked points, three opening picks get one each
    // and a fourth shares.
    PatrolPoint* chosen = Util::Random(candidates);
    chosen->startGameCoped = true;
    return chosen;
}

// Points that have gone since Awake are skipped, so callers can use each pointer without a null
// check.
std::vector<PatrolPoint*> BotsWaypointsManager::LivePoints() const {
    std::vector<PatrolPoint*> live;
    for (const auto& p : patrolPoints)
        if (p) live.push_back(p.Get());
    return live;
}

}  // namespace kestrel
