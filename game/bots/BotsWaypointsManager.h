#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/catalogue/Map.h"
#include "game/foundation/SceneSingleton.h"
#include "game/match/PatrolPoint.h"

namespace kestrel {

class CharacterBehaviour;
class StateController;
struct EnemyVariables;

// The root of a map's waypoint tree: every PatrolPoint below it, the bomb sites' ones included.
// Chooses where a bot walks next.
class BotsWaypointsManager : public SceneSingleton<BotsWaypointsManager> {
public:
    // How close a T bot must be to a bomb to head straight for that site.
    static constexpr float kNearBombDistance = 10;

    std::vector<engine::Ref<PatrolPoint>> patrolPoints;

    void Awake() override;

    // Whether the loaded map has bomb sites, which its bots go for; on the others they only patrol.
    static bool HasBombSiteLogic();

    // The next point of the controller's bot (see the overload); none without a body.
    PatrolPoint* GetNextPatrolPoint(StateController& controller);
    // The next point of `bot` with its brain's `variables`: a bomb site's point when the bot goes
    // for the bomb, else a random point (on a first walk one not yet taken this round, which it
    // then claims). None only when the map has no points.
    PatrolPoint* GetNextPatrolPoint(const CharacterBehaviour& bot, const EnemyVariables& variables);

private:
    PatrolPoint* GetBombSitePoint(const CharacterBehaviour& bot, const EnemyVariables& variables) const;
    PatrolPoint* GetOverkillFirstPoint(const CharacterBehaviour& bot) const;
    PatrolPoint* ClaimRandomPoint(const EnemyVariables& variables);
    std::vector<PatrolPoint*> LivePoints() const;
};

}  // namespace kestrel
