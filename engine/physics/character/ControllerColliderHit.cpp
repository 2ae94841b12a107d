/*
 * Looks up the object and rigidbody behind a contact through its collider, giving null when there
 * is no collider or no body.
 */
#include "engine/physics/character/ControllerColliderHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/colliders/Collider.h"

namespace kestrel::engine {

GameObject* ControllerColliderHit::GetGameObject() const {
    return collider ? collider->GetGameObject() : nullptr;
}
Rigidbody* ControllerColliderHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

}  // namespace kestrel::engine
