#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace kestrel::engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.f};
    // Points from the other collider towards the receiving one.
    Vector3 normal{0.f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;
};

// A new contact as seen by one of the two objects; the fields describe the other one.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Velocity of the other body relative to this one.
    Vector3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;

    Transform* GetTransform() const;
    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace kestrel::engine
