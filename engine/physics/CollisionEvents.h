#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class btCollisionDispatcher;

namespace kestrel::engine {

// Remembers which bodies touched in the previous step and tells both sides of each new pair.
class CollisionEvents {
public:
    // Called after a step; handlers run after every new pair is collected, so they may change
    // the world freely.
    void Dispatch(btCollisionDispatcher& dispatcher);

private:
    using BodyPair = std::pair<uint64_t, uint64_t>;
    // Sorted; kept between steps so a steady step allocates nothing.
    std::vector<BodyPair> touching, now;
};

}  // namespace kestrel::engine
