#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/Json.h"

namespace kestrel {

class SprayInfo;

// The spray on one weapon detail; an empty id means none.
struct AppliedSprayData {
    std::string sprayId;
    // The texture offset on both axes.
    float sprayPosition = 0;
    // The texture tiling on both axes is 2 - spraySize.
    float spraySize = 0;

    std::shared_ptr<SprayInfo> GetSprayInfo() const;
};
KESTREL_JSON_RECORD(AppliedSprayData, sprayId, sprayPosition, spraySize)

// How a player's weapon is painted, for the other players of an online match: one entry per
// detail, in detail order.
struct SharedWeaponInfoWithSprays {
    int32_t weaponIndex = 0;
    std::vector<AppliedSprayData> data;
};
KESTREL_JSON_RECORD(SharedWeaponInfoWithSprays, weaponIndex, data)

}  // namespace kestrel
