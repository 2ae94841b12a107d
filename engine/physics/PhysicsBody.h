#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace kestrel::engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One object in the Bullet world: a static collider, a character capsule, or a Rigidbody with the
// compound of its colliders. Bullet objects point back here through their user pointer.
class PhysicsBody {
public:
    enum class Kind { Static, Controller, Dynamic };

    PhysicsBody(uint64_t id, Kind kind);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    uint64_t Id() const { return id; }
    Kind GetKind() const { return kind; }
    // A body of one collider at its origin uses the collider's shape itself (Bullet's continuous
    // collision only works for convex shapes); otherwise child indices name the colliders.
    bool IsCompound() const { return kind == Kind::Dynamic && usesCompound; }
    btCollisionObject* Object() const { return object.get(); }
    btRigidBody* RigidBody() const;
    Rigidbody* GetRigidbody() const { return rigidbody; }
    const std::vector<Collider*>& Colliders() const { return colliders; }
    // The collider a query or contact met, by the child index Bullet reports.
    Collider* ColliderAt(int childIndex) const;
    // The object that owns the body (the Rigidbody's, or the single collider's).
    GameObject* Owner() const;

    static PhysicsBody* Of(const btCollisionObject* object);

    // The pose last exchanged with the Transform, to notice moves made by game code.
    Vector3 syncedPosition{0.f};
    Quaternion syncedRotation{1, 0, 0, 0};
    // The Transform whose pose the body mirrors, and its world version when last read: most bodies
    // are map geometry that never moves, and an unchanged version spares reading the pose.
    const Transform* poseSource = nullptr;
    uint32_t syncedVersion = 0;
    Vector3 preStepVelocity{0.f};
    bool inWorld = false;

private:
    friend class PhysicsWorld;
    uint64_t id;
    Kind kind;
    bool usesCompound = true;
    Rigidbody* rigidbody = nullptr;
    std::vector<Collider*> colliders;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
    std::unique_ptr<btCollisionObject> object;
};

}  // namespace kestrel::engine
