#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/bots/PatrolPoint.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The root of a map's waypoint tree: every PatrolPoint below it, the bomb sites' ones included.
class BotsWaypointsManager : public SceneSingleton<BotsWaypointsManager> {
public:
    std::vector<engine::Ref<PatrolPoint>> patrolPoints;

    void Awake() override;
};

}  // namespace kestrel
