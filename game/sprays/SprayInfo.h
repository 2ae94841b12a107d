#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Resources.h"

namespace kestrel::engine {
class Texture;
}

namespace kestrel {

// One spray record, a data asset at "skins/sprays/" + id; the asset's name is the spray id.
class SprayInfo : public engine::Asset {
public:
    std::shared_ptr<engine::Texture> texture;
    // In coins; 0 or less: not sold for coins.
    int32_t price = 0;
    // In g-coins; 0 or less: not sold for g-coins.
    int32_t gPrice = 0;

    const std::string& Id() const { return name; }
    // Always paid in g-coins.
    int32_t GetSellPrice() const;
    // Ascending: every coin spray before every g-coin spray, each group cheapest first.
    int32_t GetSortScore() const;
};

}  // namespace kestrel
