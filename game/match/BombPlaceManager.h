#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/Plant.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

class PatrolPoint;

// The two bomb sites of a classic map: their boxes (opposite corner markers), the bomb models
// and the patrol points bots use there. The site's patrol points are children of this object,
// which is how a point knows it lies near a bomb.
class BombPlaceManager : public SceneSingleton<BombPlaceManager> {
public:
    engine::Ref<engine::Transform> bombMinA, bombMaxA;
    engine::Ref<engine::GameObject> bombA;
    engine::Ref<engine::Transform> bombMinB, bombMaxB;
    engine::Ref<engine::GameObject> bombB;
    engine::Ref<PatrolPoint> aBombPatrolPoint, bBombPatrolPoint;
    std::vector<engine::Ref<PatrolPoint>> aPatrolPoints, bPatrolPoints;
    Plant currentPlant = Plant::None;

    // Strictly inside the box of `plant` (A, or B for any other value) on all three axes.
    bool IsInsideSite(Plant plant, const engine::Vector3& position) const;
};

}  // namespace kestrel
