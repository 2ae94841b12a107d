#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace kestrel::engine {

class Collider;

// Queries and settings of the running engine's physics world. Masks have one bit per layer.
// Queries skip colliders that contain their starting point, so a ray cast from inside one's
// own capsule never reports that capsule.
struct Physics {
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = kAllLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
    // Sweeps a sphere; colliders it overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);

    static bool CheckSphere(const Vector3& center, float radius, int layerMask = kDefaultRaycastLayers);
    // Every collider that overlaps the sphere (several per body when it has several).
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = kDefaultRaycastLayers);
    // A capsule between the centres of its two caps.
    static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                             int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider*> OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                                 int layerMask = kDefaultRaycastLayers);

    // Pairs between the two layers stop (or start again) colliding.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The pair stops colliding from the next step on, even when it already touches.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
    // Pushes moved Transforms into the world now (done anyway before every step and the first
    // query of each frame).
    static void SyncTransforms();
};

}  // namespace kestrel::engine
