/*
 * Decides whether two colliders or two bodies may touch, and whether a query may select a
 * collider. A body test tries collider pairs until one passes; a pair passes when both colliders
 * are alive, the matrix lets their layers meet and the pair is not in the ignored set. That set is
 * keyed by instance ids and keeps its entries until they are erased by pair or dropped through
 * Forget.
 */
#include "engine/physics/CollisionFilter.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace kestrel::engine {

namespace {
bool ValidLayer(int l) {
    return l >= 0 && l < CollisionFilter::kLayerCount;
}
// A layer outside 0..31 counts as layer 0, which keeps the later shifts and matrix index in range.
int LayerOf(const Collider* c) {
    int l = c->GetGameObject()->Layer();
    return ValidLayer(l) ? l : 0;
}
}  // namespace

CollisionFilter::CollisionFilter() {
    matrix.fill(0xFFFFFFFFu);
}

// Writes both rows so the matrix stays symmetric: (2, 5) changes bit 5 of row 2 and bit 2 of row
// 5. An out-of-range layer changes nothing.
void CollisionFilter::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (collide) {
        matrix[a] |= 1u << b;
        matrix[b] |= 1u << a;
    } else {
        matrix[a] &= ~(1u << b);
        matrix[b] &= ~(1u << a);
    }
}

bool CollisionFilter::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return true;
    return (matrix[a] >> b) & 1u;
}

// Smaller id first, so (7, 3) and (3, 7) share one key.
std::pair<uint64_t, uint64_t> CollisionFilter::Key(const Collider* a, const Collider* b) {
    uint64_t x = a->InstanceId(), y = b->InstanceId();
    return {std::min(x, y), std::max(x, y)};
}

void CollisionFilter::SetPairIgnored(const Collider* a, const Collider* b, bool ignored) {
    if (!a || !b) return;
    if (ignored)
        ignoredPairs.insert(Key(a, b));
    else
        ignoredPairs.erase(Key(a, b));
}

bool CollisionFilter::IsPairIgnored(const Collider* a, const Collider* b) const {
    return !ignoredPairs.empty() && ignoredPairs.count(Key(a, b)) > 0;
}

void CollisionFilter::Forget(const Collider* c) {
    if (ignoredPairs.empty()) return;
    uint64_t id = c->InstanceId();
    std::erase_if(ignoredPairs, [id](const auto& p) { return p.first == id || p.second == id; });
}

bool CollisionFilter::CollidersCollide(const Collider* a, const Collider* b) const {
    if (!a || !b || !a->IsAlive() || !b->IsAlive()) return false;
    return LayersCollide(LayerOf(a), LayerOf(b)) && !IsPairIgnored(a, b);
}

// One passing collider pair is enough; a body without colliders meets nothing.
bool CollisionFilter::BodiesCollide(const PhysicsBody& a, const PhysicsBody& b) const {
    for (const Collider* ca : a.Colliders())
        for (const Collider* cb : b.Colliders())
            if (CollidersCollide(ca, cb)) return true;
    return false;
}

bool CollisionFilter::Selectable(const Collider* c, int layerMask) {
    if (!c || !c->IsAlive() || !c->GetGameObject()->IsAlive()) return false;
    // The unsigned shift lets a mask of -1 select all 32 layers. Layer 3 with mask 8 gives 8 >> 3
    // = 1.
    return (static_cast<uint32_t>(layerMask) >> LayerOf(c)) & 1u;
}

}  // namespace kestrel::engine
