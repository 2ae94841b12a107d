#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class btCollisionWorld;
class btCollisionObject;
class btConvexShape;
class btTransform;

namespace kestrel::engine {

class Collider;

// Ray, sweep and overlap tests over a Bullet world, filtered per collider by layer mask.
class PhysicsQueries {
public:
    // Rays longer than this are cut: float fractions lose precision beyond it.
    static constexpr float kMaxRayLength = 5000.f;

    explicit PhysicsQueries(btCollisionWorld& world) : world(world) {}

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 RaycastHit* hit) const;
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int layerMask, RaycastHit* hit) const;
    std::vector<Collider*> OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                          int layerMask, bool firstOnly) const;
    // Every collider the shape overlaps at the pose, except those of `ignore`.
    std::vector<Collider*> Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask,
                                   bool firstOnly, const btCollisionObject* ignore = nullptr) const;

private:
    btCollisionWorld& world;
};

}  // namespace kestrel::engine
