/*
 * Tests a position against a site's box, reading the corners from the marker transforms at each
 * call.
 */
#include "game/match/BombPlaceManager.h"

#include "game/foundation/Util.h"

namespace kestrel {

bool BombPlaceManager::IsInsideSite(Plant plant, const engine::Vector3& position) const {
    const auto& lo = plant == Plant::A ? bombMinA : bombMinB;
    const auto& hi = plant == Plant::A ? bombMaxA : bombMaxB;
    // A site with a missing marker contains nothing.
    if (!lo || !hi) return false;
    return Util::IsGreater(position, lo->Position()) && Util::IsLesser(position, hi->Position());
}

}  // namespace kestrel
