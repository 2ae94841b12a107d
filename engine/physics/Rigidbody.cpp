/*
 * Connects a component to a Bullet rigid body. Enabling registers it with PhysicsWorld, disabling
 * takes it out, and in between `body` leads to the btRigidBody that velocity and force calls act
 * on. The setters for mass, drag and the like store the value here and have the world refresh the
 * body through ApplyMode. Without a btRigidBody, velocities are read from and written to the
 * pending fields, while pushes are dropped. Position and rotation go through the Transform.
 */
#include "engine/physics/Rigidbody.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace kestrel::engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {
btRigidBody* Bt(PhysicsBody* b) {
    return b ? b->RigidBody() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (world && body) world->RemoveRigidbody(this);
}

void Rigidbody::OnEnable() {
    world = &PhysicsWorld::Get();
    world->AddRigidbody(this);
    // Has to follow AddRigidbody, as it needs a bound body. Velocities set while there was none,
    // or saved by OnDisable, take effect here.
    if (auto* rb = Bt(body)) {
        rb->setLinearVelocity(ToBt(pendingVelocity));
        rb->setAngularVelocity(ToBt(pendingAngularVelocity));
    }
}

void Rigidbody::OnDisable() {
    // Read before RemoveRigidbody takes the body out of the world; otherwise the next OnEnable
    // would restore older velocities.
    if (auto* rb = Bt(body)) {
        pendingVelocity = FromBt(rb->getLinearVelocity());
        pendingAngularVelocity = FromBt(rb->getAngularVelocity());
    }
    if (world) world->RemoveRigidbody(this);
}

void Rigidbody::ApplyMode() {
    if (world && body) world->RefreshBody(body);
}

void Rigidbody::SetMass(float m) {
    // Bullet treats a mass of 0 as static, so zero and negative values are raised to 0.0001.
    mass = std::max(m, 1e-4f);
    ApplyMode();
}
void Rigidbody::SetDrag(float d) {
    drag = std::max(d, 0.f);
    ApplyMode();
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag = std::max(d, 0.f);
    ApplyMode();
}
void Rigidbody::SetUseGravity(bool g) {
    useGravity = g;
    ApplyMode();
}
void Rigidbody::SetKinematic(bool k) {
    if (k == isKinematic) return;
    isKinematic = k;
    ApplyMode();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
    detection = m;
    ApplyMode();
}
void Rigidbody::SetConstraints(uint32_t c) {
    constraints = c;
    ApplyMode();
}

bool Rigidbody::IsSleeping() const {
    auto* rb = Bt(body);
    return rb && !isKinematic && !rb->isActive();
}

void Rigidbody::WakeUp() {
    if (auto* rb = Bt(body)) rb->activate(true);
}

Vector3 Rigidbody::Velocity() const {
    auto* rb = Bt(body);
    return rb ? FromBt(rb->getLinearVelocity()) : pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (auto* rb = Bt(body)) {
        rb->setLinearVelocity(ToBt(v));
        // Bullet does not integrate a sleeping body, so the new velocity would not move it until
        // something else woke it.
        rb->activate(true);
    } else {
        pendingVelocity = v;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    auto* rb = Bt(body);
    return rb ? FromBt(rb->getAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (auto* rb = Bt(body)) {
        rb->setAngularVelocity(ToBt(w));
        rb->activate(true);
    } else {
        pendingAngularVelocity = w;
    }
}

Vector3 Rigidbody::Position() const {
    return GetTransform()->Position();
}
Quaternion Rigidbody::Rotation() const {
    return GetTransform()->Rotation();
}
void Rigidbody::SetPosition(const Vector3& p) {
    GetTransform()->SetPosition(p);
}
void Rigidbody::SetRotation(const Quaternion& q) {
    GetTransform()->SetRotation(q);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    auto* rb = Bt(body);
    if (!rb || isKinematic) return;
    rb->activate(true);
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass when it integrates, so multiplying first cancels it: an
            // acceleration of 10 on mass 2 applies a force of 20.
            rb->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Bullet applies the linear factor to forces and impulses itself, but not to a
            // velocity set directly, so it is multiplied in here. An axis with factor 0 keeps its
            // velocity.
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(GetTransform()->Rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    auto* rb = Bt(body);
    if (!rb || isKinematic) return;
    rb->activate(true);
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: I * alpha, with I in world space.
            btMatrix3x3 invI = rb->getInvInertiaTensorWorld();
            // A tensor with determinant 0 has no inverse, so no torque is applied then. With an
            // inertia of 2 about an axis, an acceleration of 3 becomes a torque of 6.
            rb->applyTorque(invI.determinant() != 0 ? invI.inverse() * t : btVector3(0, 0, 0));
            break;
        }
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(GetTransform()->Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    auto* rb = Bt(body);
    if (!rb || isKinematic) return;
    rb->activate(true);
    btVector3 f = ToBt(force);
    // Bullet takes the offset from the centre of mass, not a world point; at offset zero the push
    // causes no spin.
    btVector3 r = ToBt(position) - rb->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rb->applyForce(f, r);
            break;
        case ForceMode::Acceleration:
            rb->applyForce(f * mass, r);
            break;
        case ForceMode::Impulse:
            rb->applyImpulse(f, r);
            break;
        case ForceMode::VelocityChange:
            // A velocity of 3 on mass 2 is an impulse of 6, which changes the linear velocity by
            // 3. The spin still depends on the inertia.
            rb->applyImpulse(f * mass, r);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    auto* rb = Bt(body);
    if (!rb || isKinematic) return;
    Vector3 p = FromBt(rb->getCenterOfMassPosition());
    float distance = math::Distance(p, center);
    if (radius > 0 && distance > radius) return;
    // At distance 4 with radius 10 the scale is 0.6, so a force of 500 pushes with 300. The
    // distance is taken to the real centre; the lowered one affects just the direction.
    float scale = radius > 0 ? 1.f - distance / radius : 1.f;
    // The upward modifier moves the apparent centre down, so the push also lifts.
    Vector3 dir = math::Normalized(p - (center - math::Up * upwardsModifier));
    // A body exactly at the lowered centre has no direction to be pushed in, so a zero vector
    // becomes straight up.
    if (dir == Vector3(0.f)) dir = math::Up;
    AddForce(dir * (force * scale), mode);
}

}  // namespace kestrel::engine
