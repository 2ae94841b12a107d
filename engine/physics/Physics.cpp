#include "engine/physics/Physics.h"

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"

namespace kestrel::engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, maxDistance, layerMask, &hit);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask) {
    return !PhysicsWorld::Current().OverlapCapsule(center, center, radius, layerMask, true).empty();
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    return PhysicsWorld::Current().OverlapCapsule(center, center, radius, layerMask, false);
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask) {
    return !PhysicsWorld::Current().OverlapCapsule(start, end, radius, layerMask, true).empty();
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                               int layerMask) {
    return PhysicsWorld::Current().OverlapCapsule(start, end, radius, layerMask, false);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld::Current().Filter().LayersCollide(layerA, layerB);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    PhysicsWorld::Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return PhysicsWorld::Current().Filter().IsPairIgnored(a, b);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}
void Physics::SetGravity(const Vector3& g) {
    PhysicsWorld::Current().SetGravity(g);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

}  // namespace kestrel::engine
