/*
 * Converts rarities to names and back. Parsing compares against ToString's own output, so the two
 * directions stay in step.
 */
#include "game/foundation/Rarity.h"

#include <stdexcept>

namespace kestrel {

std::string_view ToString(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            return "Common";
        case Rarity::Rare:
            return "Rare";
        case Rarity::Epic:
            return "Epic";
    }
    throw std::out_of_range("rarity outside the enum");
}

std::optional<Rarity> RarityFromString(std::string_view name) {
    // A new rarity must be added here too, or its name parses to none. Matching is case-sensitive:
    // "rare" gives none.
    for (Rarity r : {Rarity::Common, Rarity::Rare, Rarity::Epic})
        if (ToString(r) == name) return r;
    return std::nullopt;
}

}  // namespace kestrel
