/*
 * Runs ray, sweep and overlap tests by handing Bullet a collector that filters objects first and
 * single hits second. The first filter is cheap and works on whole objects; the second maps a hit
 * to its collider through the child index and applies the layer mask again, because a compound can
 * mix layers. Rays and sweeps are measured as fractions from 0 to 1 of a segment built by RayEnds,
 * and are turned back into distances with its length. SphereCast first runs Overlap at its start
 * pose to learn which colliders to leave out.
 */
#include "engine/physics/PhysicsQueries.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory_resource>

#include "engine/physics/BoundsCast.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsBody.h"

namespace kestrel::engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Bullet hands the child index of a compound over in m_triangleIndex. No info means the first
// child.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : 0;
}

// False for an object whose only collider the mask leaves out, so that its shape is never tested;
// the colliders of a compound are told apart only by the hit.
bool MaySelect(const btBroadphaseProxy* proxy, int mask) {
    const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return body && (body->IsCompound() || CollisionFilter::Selectable(body->ColliderAt(0), mask));
}

// Collects ray hits per collider (nearest per collider), skipping colliders that hold the origin.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to, int mask, bool nearestOnly)
        : from(from), to(to), mask(mask), nearestOnly(nearestOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Past the nearest hit so far nothing is reported, so such objects need no shape test.
        return RayResultCallback::needsCollision(proxy) && MaySelect(proxy, mask) &&
               bounds::EntryFraction(*static_cast<const btCollisionObject*>(proxy->m_clientObject), from, to,
                                     btVector3(0, 0, 0)) < m_closestHitFraction;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsBody* body = PhysicsBody::Of(r.m_collisionObject);
        Collider* c =
            body ? body->ColliderAt(body->IsCompound() ? ChildIndexOf(r.m_localShapeInfo) : 0) : nullptr;
        // Returning the current fraction rejects the hit without shortening the ray, so objects
        // behind a filtered collider are still found.
        if (!CollisionFilter::Selectable(c, mask) || c->ContainsPoint(FromBt(from)))
            return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(to - from) > 0) n = -n;  // triangle faces hit from behind
        // One entry per collider: a mesh can report several triangles, and the nearest one wins.
        // Hits at 0.6 and then 0.2 on the same collider leave one entry at 0.2.
        auto it = std::find_if(hits.begin(), hits.end(), [c](const Hit& h) { return h.collider == c; });
        if (it == hits.end()) {
            hits.push_back({c, r.m_hitFraction, n});
        } else if (r.m_hitFraction < it->fraction) {
            it->fraction = r.m_hitFraction;
            it->normal = n;
        }
        if (nearestOnly && r.m_hitFraction < m_closestHitFraction) m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Returning 1 keeps the ray at full length when every collider is wanted;
        // m_closestHitFraction then also stays at 1, so needsCollision does not drop farther
        // objects.
        return nearestOnly ? m_closestHitFraction : btScalar(1);
    }

    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    btVector3 from, to;
    int mask;
    bool nearestOnly;
    // A ray meets a few colliders: their hits live on the stack, more spill to the heap.
    alignas(Hit) std::array<std::byte, 32 * sizeof(Hit)> arena;
    // The order of these members matters: the resource points into `arena` and `hits` allocates
    // from the resource. A monotonic resource does not reuse blocks the vector leaves behind when
    // it grows, so the spill starts before 32 hits: with doubling, capacities 1 + 2 + 4 + 8 + 16
    // already take 31 slots.
    std::pmr::monotonic_buffer_resource resource{arena.data(), arena.size()};
    std::pmr::vector<Hit> hits{&resource};
};

// Keeps the single nearest hit of a moving convex shape. Colliders in `skip` are passed over
// entirely, so a mesh touched at the start is not reported farther along either. `halfExtents`
// lets the bounds test allow for the size of the shape.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const btVector3& from, const btVector3& to, const btVector3& halfExtents, int mask,
                   std::vector<Collider*> skip)
        : from(from), to(to), halfExtents(halfExtents), mask(mask), skip(std::move(skip)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ConvexResultCallback::needsCollision(proxy) && MaySelect(proxy, mask) &&
               bounds::EntryFraction(*static_cast<const btCollisionObject*>(proxy->m_clientObject), from, to,
                                     halfExtents) < m_closestHitFraction;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const PhysicsBody* body = PhysicsBody::Of(r.m_hitCollisionObject);
        Collider* c =
            body ? body->ColliderAt(body->IsCompound() ? ChildIndexOf(r.m_localShapeInfo) : 0) : nullptr;
        if (!CollisionFilter::Selectable(c, mask) || std::find(skip.begin(), skip.end(), c) != skip.end())
            return m_closestHitFraction;
        // On a tie the hit reported first stays. The fraction starts at 1, so a contact exactly at
        // the end of the sweep does not count.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    btVector3 from, to, halfExtents;
    int mask;
    std::vector<Collider*> skip;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};
};

// Gathers the colliders that touch a probe, each once. Bullet's collision groups play no part, as
// needsCollision does not ask the base class.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* probe, const btCollisionObject* ignore, int mask,
                     bool firstOnly)
        : probe(probe), ignore(ignore), mask(mask), firstOnly(firstOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // With one collider found the answer is settled, so the remaining objects are turned away
        // untested.
        if (firstOnly && !found.empty()) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj != ignore && obj != probe && MaySelect(proxy, mask);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart; a distance of 0 or less is
        // contact.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair, and the child index must come from the
        // other side.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = probeFirst ? index1 : index0;
        const PhysicsBody* body = PhysicsBody::Of(other);
        Collider* c = body ? body->ColliderAt(body->IsCompound() ? index : 0) : nullptr;
        if (CollisionFilter::Selectable(c, mask) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }

    const btCollisionObject* probe;
    const btCollisionObject* ignore;
    int mask;
    bool firstOnly;
    std::vector<Collider*> found;
};

// Builds the segment for a ray or sweep and returns false when there is none: a direction of
// almost no length, or a distance that is zero, negative or NaN. The direction need not be
// normalised: (0, 0, 2) with distance 10 ends 10 units along z. An infinite distance becomes
// kMaxRayLength.
bool RayEnds(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from,
             btVector3& to, float& length) {
    float len = math::Magnitude(direction);
    if (len < 1e-8f || !(maxDistance > 0) || std::isnan(maxDistance)) return false;
    length = std::min(maxDistance, PhysicsQueries::kMaxRayLength);
    from = ToBt(origin);
    to = ToBt(origin + direction / len * length);
    return true;
}

}  // namespace

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                             int layerMask, RaycastHit* hit) const {
    btVector3 from, to;
    float length;
    if (!RayEnds(origin, direction, maxDistance, from, to, length)) return false;
    RayCollector cb(from, to, layerMask, true);
    world.rayTest(from, to, cb);
    // The list can still hold farther colliders met before the nearest one, so the minimum is
    // searched for instead of taking the first or last entry.
    auto best = std::min_element(cb.hits.begin(), cb.hits.end(),
                                 [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    if (best == cb.hits.end()) return false;
    if (hit) {
        hit->collider = best->collider;
        // Fractions refer to the cut length: 0.5 of an infinite ray is 2500 units.
        hit->distance = best->fraction * length;
        hit->point = FromBt(from.lerp(to, best->fraction));
        hit->normal = FromBt(best->normal.normalized());
    }
    return true;
}

std::vector<RaycastHit> PhysicsQueries::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                   float maxDistance, int layerMask) const {
    std::vector<RaycastHit> out;
    btVector3 from, to;
    float length;
    if (!RayEnds(origin, direction, maxDistance, from, to, length)) return out;
    RayCollector cb(from, to, layerMask, false);
    world.rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // The hits are sorted by now, so the output runs from near to far.
    for (const auto& h : cb.hits)
        out.push_back({h.collider, FromBt(from.lerp(to, h.fraction)), FromBt(h.normal.normalized()),
                       h.fraction * length});
    return out;
}

bool PhysicsQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                float maxDistance, int layerMask, RaycastHit* hit) const {
    btVector3 from, to;
    float length;
    if (radius <= 0 || !RayEnds(origin, direction, maxDistance, from, to, length)) return false;
    btSphereShape sphere(radius);
    // What the sphere already overlaps at its start is not a hit, as with rays from inside.
    std::vector<Collider*> skip =
        Overlap(sphere, btTransform(btQuaternion::getIdentity(), from), layerMask, false);
    // The half extents of the sphere's bounding box are its radius on each axis.
    SweepCollector cb(from, to, btVector3(radius, radius, radius), layerMask, std::move(skip));
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.collider) return false;
    if (hit) {
        hit->collider = cb.collider;
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = FromBt(cb.point);
        hit->normal = FromBt(cb.normal.normalized());
    }
    return true;
}

std::vector<Collider*> PhysicsQueries::OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                                      int layerMask, bool firstOnly) const {
    // Written this way so that NaN is turned away along with zero and negative radii.
    if (!(radius > 0)) return {};
    Vector3 axis = end - start;
    float len = math::Magnitude(axis);
    Vector3 mid = (start + end) * 0.5f;
    // Nearly equal end points give no axis to normalise, so the capsule becomes a sphere at their
    // middle.
    if (len < 1e-6f) {
        btSphereShape sphere(radius);
        return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(mid)), layerMask, firstOnly);
    }
    // Bullet's capsule height runs between the cap centres: ends 2 apart with radius 0.5 give
    // height 2 and a total length of 3. The shape lies along Y, hence the rotation from Up to the
    // axis.
    btCapsuleShape capsule(radius, len);
    Quaternion q = math::FromToRotation(math::Up, axis / len);
    return Overlap(capsule, ToBt(mid, q), layerMask, firstOnly);
}

std::vector<Collider*> PhysicsQueries::Overlap(const btConvexShape& shape, const btTransform& pose,
                                               int layerMask, bool firstOnly,
                                               const btCollisionObject* ignore) const {
    // The probe lives for this call only and is not added to the world. Bullet wants a non-const
    // shape pointer, which explains the cast.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCollector cb(&probe, ignore, layerMask, firstOnly);
    world.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace kestrel::engine
