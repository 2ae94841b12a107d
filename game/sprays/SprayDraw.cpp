/*
 * Picks a random spray from a list, limited by a condition. The factory functions wrap price
 * limits in a predicate, and Draw tests it on a shuffled copy.
 */
#include "game/sprays/SprayDraw.h"

#include "game/foundation/Util.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

SprayCondition SprayCondition::PricedBelow(int32_t priceBelow, int32_t gPriceBelow) {
    // Both limits must hold and are strict: with limits 1000 and 5, a price of 1000 fails whatever
    // `gPrice` is.
    return {[=](const SprayInfo& s) { return s.price < priceBelow && s.gPrice < gPriceBelow; }};
}

SprayCondition SprayCondition::GPriceFrom(int32_t low, int32_t high) {
    return {[=](const SprayInfo& s) { return s.gPrice >= low && s.gPrice <= high; }};
}

std::shared_ptr<SprayInfo> SprayDraw::Draw(const std::vector<std::shared_ptr<SprayInfo>>& catalogue,
                                           const SprayCondition& condition) {
    // A shuffled copy's first match: each matching spray is as likely as any other.
    std::vector<std::shared_ptr<SprayInfo>> shuffled = catalogue;
    // Only the copy is reordered; the caller's list keeps its order.
    Util::Shuffle(shuffled);
    for (const auto& spray : shuffled)
        if (spray && condition.holds(*spray)) return spray;
    return nullptr;
}

}  // namespace kestrel
