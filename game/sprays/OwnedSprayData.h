#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/Json.h"

namespace kestrel {

// Copies of one spray the player owns; at least 1 while stored.
struct OwnedSprayData {
    std::string sprayId;
    int32_t count = 0;
};
KESTREL_JSON_RECORD(OwnedSprayData, sprayId, count)

struct OwnedSprayDataSerializableHolder {
    std::vector<OwnedSprayData> data;
};
KESTREL_JSON_RECORD(OwnedSprayDataSerializableHolder, data)

}  // namespace kestrel
