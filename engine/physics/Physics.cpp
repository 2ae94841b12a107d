/*
 * Forwards static calls to the physics world of the running engine, which PhysicsWorld::Get
 * creates on first use. No state is kept here; the world brings moved Transforms up to date before
 * it answers a query. Sphere overlaps are passed on as capsules of no length, and the yes-or-no
 * checks ask for a list and test whether it is empty.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"

namespace kestrel::engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

// `hit` is written only when the result is true; otherwise the caller's value stays as it was.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, &hit);
}

// Equal end points make the capsule a sphere. The final `true` lets the search stop once a
// collider is found, as one is enough for the answer.
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask) {
    return !PhysicsWorld::Get().OverlapCapsule(center, center, radius, layerMask, true).empty();
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    return PhysicsWorld::Get().OverlapCapsule(center, center, radius, layerMask, false);
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask) {
    return !PhysicsWorld::Get().OverlapCapsule(start, end, radius, layerMask, true).empty();
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                               int layerMask) {
    return PhysicsWorld::Get().OverlapCapsule(start, end, radius, layerMask, false);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

// The filter stores what may collide, so its answer is negated. A layer outside 0..31 counts as
// colliding and gives false here.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld::Get().Filter().LayersCollide(layerA, layerB);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    PhysicsWorld::Get().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return PhysicsWorld::Get().Filter().IsPairIgnored(a, b);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}
void Physics::SetGravity(const Vector3& g) {
    PhysicsWorld::Get().SetGravity(g);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

}  // namespace kestrel::engine
