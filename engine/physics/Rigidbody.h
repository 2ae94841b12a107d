#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel::engine {

class PhysicsBody;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass-scaled, over the next step: dv = F / m * fixed dt
    Acceleration,    // over the next step, mass ignored: dv = a * fixed dt
    Impulse,         // at once, mass-scaled: dv = J / m
    VelocityChange,  // at once, mass ignored: dv = v
};

enum class CollisionDetectionMode { Discrete, Continuous };

enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Moves its object by simulation. The colliders on it and below it (down to the next Rigidbody)
// are its shape. A kinematic body follows its Transform and pushes dynamic bodies.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float m);
    // Fraction of velocity lost per second (0 = none), as the common engines define it.
    float Drag() const { return drag; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool g);
    bool IsKinematic() const { return isKinematic; }
    // Switching keeps the current velocity; the game zeroes it where it needs to.
    void SetKinematic(bool k);
    CollisionDetectionMode CollisionDetection() const { return detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode m);
    uint32_t Constraints() const { return constraints; }
    void SetConstraints(uint32_t c);
    // Bodies that rest fall asleep; any push or velocity change wakes them.
    bool IsSleeping() const;
    void WakeUp();

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(const Vector3& w);
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Teleports the body (and its Transform).
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `center` that falls off linearly to zero at `radius` (0 = no fall-off);
    // `upwardsModifier` lowers the apparent centre so that bodies are also lifted.
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

    // Internal to the physics module.
    PhysicsBody* Body() const { return body; }
    void BindToBody(PhysicsBody* b) { body = b; }

private:
    void ApplyMaterial();
    void ApplyMode();

    PhysicsWorld* world = nullptr;
    PhysicsBody* body = nullptr;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    uint32_t constraints = kConstraintsNone;
    // Kept while the body is out of the world, restored when it comes back.
    Vector3 pendingVelocity{0.f};
    Vector3 pendingAngularVelocity{0.f};
};

}  // namespace kestrel::engine
