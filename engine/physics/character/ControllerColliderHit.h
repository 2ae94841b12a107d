#pragma once

#include "engine/core/Math.h"

namespace kestrel::engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

// One contact a CharacterController met while moving.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point{0.f};
    Vector3 normal{0.f};
    // Direction of the part of the move that met the collider, and how far it went.
    Vector3 moveDirection{0.f};
    float moveLength = 0;

    GameObject* GetGameObject() const;
    Rigidbody* GetRigidbody() const;
};

// Components on a controller's object with this interface hear each of its contacts.
class IControllerColliderHitHandler {
public:
    virtual ~IControllerColliderHitHandler() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

}  // namespace kestrel::engine
