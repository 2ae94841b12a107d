/*
 * Answers small queries on a map's plain data: whether it has a mode, its patrol points as one
 * list, and the name of a surface.
 */
#include "game/catalogue/MapDefinition.h"

#include <algorithm>

namespace kestrel::world {

bool MapDefinition::HasMode(GameMode mode) const {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The pointers lead into this object, so they dangle once it is destroyed or its point vectors
// grow. With 3 ordinary points and 2 guard points per site the list has 3 + 2 * (1 + 2) = 9
// entries.
std::vector<const PatrolPointDefinition*> WaypointsDefinition::AllPatrolPoints() const {
    std::vector<const PatrolPointDefinition*> out;
    for (const auto& p : patrolPoints) out.push_back(&p);
    if (bombSites) {
        for (const BombSiteDefinition* site : {&bombSites->a, &bombSites->b}) {
            out.push_back(&site->bombPoint);
            for (const auto& p : site->patrolPoints) out.push_back(&p);
        }
    }
    return out;
}

const char* ToString(Surface surface) {
    switch (surface) {
        case Surface::Concrete:
            return "Concrete";
        case Surface::Metal:
            return "Metal";
        case Surface::Dirt:
            return "Dirt";
    }
    return "Concrete";
}

}  // namespace kestrel::world
