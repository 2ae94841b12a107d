/*
 * Finds the rigidbody, object and transform of a hit through its collider, and returns null for a
 * hit that has no collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/colliders/Collider.h"

namespace kestrel::engine {

Rigidbody* RaycastHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}
GameObject* RaycastHit::GetGameObject() const {
    return collider ? collider->GetGameObject() : nullptr;
}
Transform* RaycastHit::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}

}  // namespace kestrel::engine
