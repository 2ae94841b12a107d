#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/time/Random.h"
#include "game/catalogue/Plant.h"

namespace kestrel {

class CharacterBehaviour;

enum class PilotTask {
    Idle,      // nothing to do (between rounds, no enemy left)
    Hunt,      // walk to the nearest enemy
    GoToSite,  // carry the bomb to a site
    Plant,     // hold Interact in the site
    Guard,     // keep near the planted bomb
    GoToBomb,  // walk to the planted bomb
    Defuse,    // hold Interact at the bomb
};

struct PilotGoal {
    PilotTask task = PilotTask::Idle;
    engine::Vector3 destination{0.f};
    float arriveRadius = 0.6f;
    bool holdInteract = false;
};

// What the pilot wants from the match right now: in the bomb mode T carry the bomb to a site,
// plant and guard, CT hunt and defuse a planted bomb; in the weapon ladder hunt the nearest enemy.
// It reads the match and never changes it.
class ObjectivePlanner {
public:
    explicit ObjectivePlanner(uint64_t seed);

    PilotGoal Decide(const CharacterBehaviour& self);
    // The site this life attacks.
    Plant ChosenSite() const { return site; }
    // A point on the floor inside the site's box.
    static engine::Vector3 SitePoint(Plant plant);

private:
    PilotGoal Hunt(const CharacterBehaviour& self) const;

    engine::RandomGenerator random;
    Plant site;
    float guardAngle;
};

}  // namespace kestrel
