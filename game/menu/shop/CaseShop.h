#pragma once

#include <cstdint>

#include "game/sprays/CaseRarity.h"

namespace kestrel {

// Buying a case: common for 15000 coins, rare for 290 and epic for 490 g-coins.
class CaseShop {
public:
    struct Price {
        int32_t amount;
        bool gCoins;
    };
    static Price PriceOf(Rarity rarity);
    static bool CanBuy(Rarity rarity);
    // When the wallet allows: takes the price and hands the case to the case-opening scene. False
    // (and the wallet unchanged) otherwise.
    static bool Buy(Rarity rarity);
};

}  // namespace kestrel
