#pragma once

#include "engine/core/Math.h"

namespace kestrel::engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray or a sweep met first (or one of all it met).
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0;

    Rigidbody* GetRigidbody() const;
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
};

}  // namespace kestrel::engine
