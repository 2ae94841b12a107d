/*
 * Holds the fixed rules for each case rarity as switches and conditions on the enum, with no
 * state.
 */
#include "game/sprays/CaseRarity.h"

#include <stdexcept>

namespace kestrel {

std::string CaseContents::Name(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return "Common";
        case Rarity::Rare: return "Rare";
        case Rarity::Epic: return "Epic";
    }
    // Reached only by a number cast to Rarity that matches no enumerator.
    throw std::out_of_range("unknown case rarity");
}

std::optional<Rarity> CaseContents::Parse(std::string_view name) {
    // Compares with Name's own output, so both directions share one spelling; case matters, and
    // "rare" gives none. A new rarity must be added to this list to be parsed.
    for (Rarity r : {Rarity::Common, Rarity::Rare, Rarity::Epic})
        if (Name(r) == name) return r;
    return std::nullopt;
}

// Every rarity but Common gets 10, including one added later.
int CaseContents::SprayCount(Rarity rarity) { return rarity == Rarity::Common ? 3 : 10; }

SprayCondition CaseContents::Condition(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return SprayCondition::PricedBelow(15000, 30);
        case Rarity::Rare: return SprayCondition::PricedBelow(30000, 100);
        case Rarity::Epic: return SprayCondition::GPriceFrom(81, 499);
    }
    throw std::out_of_range("unknown case rarity");
}

float CaseContents::PrizeDelay(Rarity rarity) { return rarity == Rarity::Common ? 0.4f : 0.2f; }

}  // namespace kestrel
