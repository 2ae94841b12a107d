/*
 * Derives a resale value and a sort key from the two prices of a spray.
 */
#include "game/sprays/SprayInfo.h"

#include <algorithm>

namespace kestrel {

int32_t SprayInfo::GetSellPrice() const {
    // A price of 4500 gives 3, and 800 gives 0.53, which is raised to 1. Fractions are cut off.
    if (price > 0) return static_cast<int32_t>(std::clamp(static_cast<float>(price) / 1500.f, 1.f, 10000.f));
    return gPrice / 2;
}

int32_t SprayInfo::GetSortScore() const { return price + gPrice + (gPrice > 0 ? 100000 : 0); }

}  // namespace kestrel
