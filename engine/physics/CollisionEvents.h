#pragma once

#include <cstdint>
#include <unordered_set>

#include <utility>
#include "engine/physics/IdPairHash.h"

class btCollisionDispatcher;

namespace kestrel::engine {

// Remembers which bodies touched in the previous step and tells both sides of each new pair.
class CollisionEvents {
public:
    // Called after a step; handlers run after every new pair is collected, so they may change
    // the world freely.
    void Dispatch(btCollisionDispatcher& dispatcher);

private:
    std::unordered_set<std::pair<uint64_t, uint64_t>, IdPairHash> touching;
};

}  // namespace kestrel::engine
