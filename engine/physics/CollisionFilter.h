#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>

#include "engine/physics/IdPairHash.h"

namespace kestrel::engine {

class Collider;
class PhysicsBody;

// Which pairs may touch: the 32 x 32 layer matrix and the pairs ignored one by one. Read live
// every step, so layer changes and destroyed colliders count at once.
class CollisionFilter {
public:
    static constexpr int kLayerCount = 32;

    CollisionFilter();

    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    void SetPairIgnored(const Collider* a, const Collider* b, bool ignored);
    bool IsPairIgnored(const Collider* a, const Collider* b) const;
    void Forget(const Collider* c);

    bool CollidersCollide(const Collider* a, const Collider* b) const;
    bool BodiesCollide(const PhysicsBody& a, const PhysicsBody& b) const;
    // Alive, active, and on a layer of the mask.
    static bool Selectable(const Collider* c, int layerMask);

private:
    static std::pair<uint64_t, uint64_t> Key(const Collider* a, const Collider* b);

    std::array<uint32_t, kLayerCount> matrix;
    std::unordered_set<std::pair<uint64_t, uint64_t>, IdPairHash> ignoredPairs;
};

}  // namespace kestrel::engine
