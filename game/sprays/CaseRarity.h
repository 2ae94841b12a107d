#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/sprays/SprayDraw.h"

namespace kestrel {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

// What a case of each rarity holds.
class CaseContents {
public:
    static std::string Name(Rarity rarity);
    static std::optional<Rarity> Parse(std::string_view name);
    static int SprayCount(Rarity rarity);
    static SprayCondition Condition(Rarity rarity);
    // Between two prize pictures, in seconds.
    static float PrizeDelay(Rarity rarity);
};

}  // namespace kestrel
