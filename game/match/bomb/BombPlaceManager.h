#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/catalogue/Plant.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/listeners/IOnRoundStart.h"

namespace kestrel {

class CharacterBehaviour;
class PatrolPoint;

// The two bomb sites of a classic map: their boxes (opposite corner markers), the bomb models
// and the patrol points bots use there. The site's patrol points are children of this object,
// which is how a point knows it lies near a bomb. Announces plants and defuses to the scene.
class BombPlaceManager : public SceneSingleton<BombPlaceManager>, public IOnRoundStart {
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
    // T: inside either site; CT: inside the site where the bomb is; anyone else: never.
    bool IsPlayerInPlantZone(const CharacterBehaviour& character) const;
    // A when closer to bombA than to bombB; a tie gives B.
    Plant GetNearestPlant(const CharacterBehaviour& planter) const;

    void SetBombPlanted(Plant plant, bool notifyListeners);
    void SetBombDefused();
    // The local player's plant or defuse is complete: online the room hears of it and the rules
    // announce it when the property arrives; offline the sites announce it at once.
    void CompletePlant(Plant site);
    void CompleteDefuse();
    void SetBombVisible(bool visible, Plant plant);

    // At the bomb's site; with no bomb, either site's bomb point at random.
    PatrolPoint* GetBombPatrolPoint() const;
    // A random free guard point of the bomb's site (B without a bomb); any when all are taken.
    PatrolPoint* GetPlantPatrolPoint() const;
    PatrolPoint* GetBombPlantInDistance(const CharacterBehaviour& character, float distance) const;

    void Start() override;
    void OnRoundStart() override;
};

}  // namespace kestrel
