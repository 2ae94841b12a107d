/*
 * Finds the way from a Bullet object to its body, and from the body to a collider or the owning
 * GameObject. Of reads the user pointer, then ColliderAt turns a child index into a collider.
 */
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace kestrel::engine {

PhysicsBody::PhysicsBody(uint64_t id, Kind kind) : id(id), kind(kind) {}
// Defined here because the unique_ptr members need the complete Bullet types to delete them.
PhysicsBody::~PhysicsBody() = default;

// The cast relies on Dynamic bodies holding a btRigidBody; other kinds give null.
btRigidBody* PhysicsBody::RigidBody() const {
    return kind == Kind::Dynamic ? static_cast<btRigidBody*>(object.get()) : nullptr;
}

Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    // Without a compound the index names no collider (it may be a mesh triangle), so it is
    // ignored.
    if (!IsCompound()) return colliders.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[childIndex];
}

GameObject* PhysicsBody::Owner() const {
    if (rigidbody) return rigidbody->GetGameObject();
    return colliders.empty() ? nullptr : colliders.front()->GetGameObject();
}

PhysicsBody* PhysicsBody::Of(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

}  // namespace kestrel::engine
