/*
 * Ties a collider's shape to its time in the physics world: enabling builds the shape if needed
 * and adds it, disabling removes it but keeps the shape for later.
 */
#include "engine/physics/colliders/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace kestrel::engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (world && body) world->RemoveCollider(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return body ? body->GetRigidbody() : nullptr;
}

void Collider::OnEnable() {
    world = &PhysicsWorld::Get();
    if (!shape) shape = CreateShape(GetTransform()->LossyScale());
    inWorld = true;
    world->AddCollider(this);
}

void Collider::OnDisable() {
    inWorld = false;
    if (world) world->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (world) world->ForgetCollider(this);
}

// The collider leaves the world before its shape is freed. The old shape also has to go before
// CreateShape runs, because MeshCollider refills the very arrays its shape reads.
void Collider::RebuildShape() {
    if (inWorld && world) world->RemoveCollider(this);
    shape.reset();
    shape = CreateShape(GetTransform()->LossyScale());
    if (inWorld && world) world->AddCollider(this);
}

void Collider::ShapeChanged() {
    // Before the first enable the shape is built on demand.
    if (shape) RebuildShape();
}

}  // namespace kestrel::engine
