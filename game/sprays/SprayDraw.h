#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kestrel {

class SprayInfo;

// Which sprays a draw may give.
struct SprayCondition {
    std::function<bool(const SprayInfo&)> holds;

    // `price` below `priceBelow` and `gPrice` below `gPriceBelow`.
    static SprayCondition PricedBelow(int32_t priceBelow, int32_t gPriceBelow);
    // `gPrice` from `low` to `high`, both included.
    static SprayCondition GPriceFrom(int32_t low, int32_t high);
};

class SprayDraw {
public:
    // One spray drawn uniformly (on the game's seeded generator) among those of `catalogue`
    // meeting the condition; none when no spray does.
    static std::shared_ptr<SprayInfo> Draw(const std::vector<std::shared_ptr<SprayInfo>>& catalogue,
                                           const SprayCondition& condition);
};

}  // namespace kestrel
