/*
 * Moves an upright capsule through a Bullet world by sweeping its shape, stopping a skin width
 * short of what it meets and spending the rest of the motion along the surface. Move first pushes
 * the capsule out of overlaps, then MoveOnce goes up, sideways and down; a second MoveOnce without
 * the step lift replaces the first when that one landed on ground too steep or too high. Two
 * callbacks decide which Bullet hits count, mapping bodies to colliders and asking the shared
 * CollisionFilter. Positions are capsule centres, and contacts are appended to the caller's list
 * as they are met.
 */
#include "engine/physics/character/CharacterMover.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BoundsCast.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsBody.h"

namespace kestrel::engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Motion still left after the fifth sweep of a slide is dropped.
constexpr int kSlideIterations = 5;
// Lengths below this count as no motion, which also keeps Slide from dividing by zero.
constexpr float kTiny = 1e-5f;

// A compound body needs the child number to name the collider that was hit: convex sweeps pass it
// in m_triangleIndex, contact tests in index. On a simple body that number may be a mesh triangle,
// so slot 0 is used instead.
Collider* ColliderOf(const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* info, int index) {
    const PhysicsBody* body = PhysicsBody::Of(obj);
    if (!body) return nullptr;
    return body->ColliderAt(body->IsCompound() ? (info ? info->m_triangleIndex : index) : 0);
}

// Keeps the nearest blocking hit of one sweep. collider stays null until a hit passes the tests,
// which is how Sweep recognises a miss.
struct ObstacleSweep final : btCollisionWorld::ConvexResultCallback {
    ObstacleSweep(const btCollisionObject* self, const Collider* me, const CollisionFilter& filter,
                  const btVector3& from, const btVector3& to, const btVector3& halfExtents)
        : self(self), me(me), filter(filter), from(from), to(to), halfExtents(halfExtents), dir(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == self) return false;
        const PhysicsBody* body =
            PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!body) return false;
        // What the capsule could reach only beyond the nearest stop so far cannot stop it, nor can a
        // body whose one collider lets us through: neither is worth a sweep against its shape.
        if (bounds::EntryFraction(*body->Object(), from, to, halfExtents) >= m_closestHitFraction) return false;
        // Children may differ in what they collide with, so the choice is left to addSingleResult,
        // which learns which child was hit.
        if (body->IsCompound()) return true;
        const Collider* c = body->ColliderAt(0);
        return filter.CollidersCollide(me, c) && c->GetGameObject()->IsAlive();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The normal may arrive in the hit object's space and must be in world space before it is
        // compared with dir.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we move along or away from do not stop us.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        // A moving body that is already in the way (it ran into us) neither blocks nor pushes.
        if (r.m_hitFraction < 1e-4f && !r.m_hitCollisionObject->isStaticOrKinematicObject())
            return m_closestHitFraction;
        Collider* c = ColliderOf(r.m_hitCollisionObject, r.m_localShapeInfo, 0);
        if (!filter.CollidersCollide(me, c) || !c->GetGameObject()->IsAlive()) return m_closestHitFraction;
        // On equal fractions the hit reported first stays. Returning the unchanged fraction, here
        // and above, discards the hit.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal;
        normal = n.normalized();
        return r.m_hitFraction;
    }

    const btCollisionObject* self;
    const Collider* me;
    const CollisionFilter& filter;
    btVector3 from, to, halfExtents;
    btVector3 dir;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};
};

// Finds the deepest overlap of the capsule. Bullet gives overlaps a negative distance, so the
// lowest value wins.
struct PenetrationProbe final : btCollisionWorld::ContactResultCallback {
    PenetrationProbe(const btCollisionObject* self, const Collider* me, const CollisionFilter& filter)
        : self(self), me(me), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Moving bodies never push the controller; only static and kinematic geometry does.
        const PhysicsBody* body = PhysicsBody::Of(obj);
        if (obj == self || !body || !obj->isStaticOrKinematicObject()) return false;
        return body->IsCompound() || filter.CollidersCollide(me, body->ColliderAt(0));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = ColliderOf(other, nullptr, selfFirst ? index1 : index0);
        if (!filter.CollidersCollide(me, c)) return 0;
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            // m_normalWorldOnB points from B towards A, so it is negated when the capsule is B;
            // push then leads out of the obstacle.
            push = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }

    const btCollisionObject* self;
    const Collider* me;
    const CollisionFilter& filter;
    // Overlaps shallower than 0.001 are tolerated: they leave push at zero, which Recover takes as
    // the sign to stop.
    float depth = -1e-3f;
    btVector3 push{0, 0, 0};
};

}  // namespace

// The shape pointer and the limits are read once, so a mover must not outlive the shape the
// controller had here. A slope limit of 45 degrees gives a minWalkableY of about 0.7070, with 1e-4
// of slack for slopes right at the limit.
CharacterMover::CharacterMover(btCollisionWorld& world, const CollisionFilter& filter,
                               const CharacterController& controller, const btCollisionObject* self)
    : world(world),
      filter(filter),
      controller(controller),
      self(self),
      shape(static_cast<const btConvexShape*>(controller.Shape())),
      skin(std::max(controller.SkinWidth(), 0.001f)),
      minWalkableY(std::cos(std::clamp(controller.SlopeLimit(), 0.f, 90.f) * math::kDeg2Rad) - 1e-4f) {
    // Sweeps use no rotation, so bounds taken at the identity transform fit at every position.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    halfExtents = FromBt((hi - lo) * 0.5f);
}

// At a limit of 90 degrees minWalkableY drops just below zero, and the second test is what keeps
// vertical walls from counting as ground.
bool CharacterMover::Walkable(const Vector3& n) const {
    return n.y >= minWalkableY && n.y > 0.01f;
}

// With a 45 degree limit, a normal whose y is 0.9 gives below, 0.5 gives sides and -0.8 gives
// above.
uint32_t CharacterMover::FlagFor(const Vector3& n) const {
    if (n.y > 0.01f && Walkable(n)) return kCollisionBelow;
    if (n.y < -0.7f) return kCollisionAbove;
    return kCollisionSides;
}

// The distance is the whole gap to the contact, so a fraction of 0.25 over 2 units gives 0.5;
// callers subtract the skin themselves.
CharacterMover::SweepHit CharacterMover::Sweep(const Vector3& from, const Vector3& delta) const {
    SweepHit out;
    float len = math::Magnitude(delta);
    if (len < kTiny) return out;
    btVector3 a = ToBt(from), b = ToBt(from + delta);
    ObstacleSweep cb(self, &controller, filter, a, b, ToBt(halfExtents));
    world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), a),
                          btTransform(btQuaternion::getIdentity(), b), cb);
    if (!cb.collider) return out;
    out.hit = true;
    out.distance = cb.m_closestHitFraction * len;
    out.point = FromBt(cb.point);
    out.normal = FromBt(cb.normal);
    out.collider = cb.collider;
    return out;
}

void CharacterMover::Record(const SweepHit& h, const Vector3& dir, float length,
                            std::vector<ControllerColliderHit>& hits) const {
    ControllerColliderHit hit;
    hit.controller = const_cast<CharacterController*>(&controller);
    hit.collider = h.collider;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.moveDirection = dir;
    hit.moveLength = length;
    hits.push_back(hit);
}

// Each pass resolves the deepest overlap, since leaving one obstacle can press the capsule into
// another. A depth of -0.05 moves the centre 0.0501 along push.
void CharacterMover::Recover(Vector3& center) const {
    auto* obj = const_cast<btCollisionObject*>(self);
    // contactTest reads the object's own transform, so the object is placed at the centre being
    // tried and put back afterwards.
    btTransform saved = obj->getWorldTransform();
    for (int i = 0; i < 4; ++i) {
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        PenetrationProbe probe(self, &controller, filter);
        world.contactTest(obj, probe);
        if (probe.push.isZero()) break;
        center += FromBt(probe.push) * (-probe.depth + 1e-4f);
    }
    obj->setWorldTransform(saved);
}

Vector3 CharacterMover::Slide(Vector3 pos, const Vector3& delta, float maxClimbY, uint32_t& flags,
                              std::vector<ControllerColliderHit>& hits) const {
    Vector3 remaining = delta;
    Vector3 intended = math::Normalized(delta);
    for (int i = 0; i < kSlideIterations; ++i) {
        float len = math::Magnitude(remaining);
        if (len < kTiny) break;
        Vector3 dir = remaining / len;
        SweepHit h = Sweep(pos, remaining);
        if (!h.hit) {
            pos += remaining;
            break;
        }
        float travel = std::max(h.distance - skin, 0.f);
        pos += dir * travel;
        Record(h, dir, travel, hits);
        flags |= FlagFor(h.normal);
        Vector3 n = h.normal;
        if (!Walkable(n) || h.point.y > maxClimbY) {
            // Too steep, or an edge higher than a step: slide along it as if it were a wall.
            Vector3 flat(n.x, 0, n.z);
            // Without a y part the normal lets a steep face add no height. A downward slide keeps
            // the true normal so that it follows the slope, and a nearly vertical normal has no
            // usable horizontal part.
            if (math::SqrMagnitude(flat) > 1e-8f && delta.y >= -1e-6f) n = math::Normalized(flat);
        }
        Vector3 rest = remaining - dir * travel;
        // Removes the part that runs into the surface: a rest of (0.52, 0, 0) against the normal
        // (-0.707, 0, 0.707) becomes (0.26, 0, 0.26). A walkable normal turns some of the motion
        // upward, which is how ramps are climbed.
        rest -= n * math::Dot(rest, n);
        // Never turn back against the intended move (corners would make it bounce).
        if (math::Dot(rest, intended) <= 0) break;
        remaining = rest;
    }
    return pos;
}

Vector3 CharacterMover::SurfaceNormal(const SweepHit& h, const Vector3& center) const {
    // The contact normal at an edge is tilted; the face under the contact tells whether it can be
    // stood on. Probe a little away from the capsule's axis, onto the face the edge bounds.
    Vector3 fromAxis(h.point.x - center.x, 0, h.point.z - center.z);
    Vector3 probe = h.point + math::Normalized(fromAxis) * 0.02f;
    btVector3 from = ToBt(probe + Vector3(0, 0.05f, 0)), to = ToBt(probe - Vector3(0, 0.1f, 0));
    struct NotSelf final : btCollisionWorld::ClosestRayResultCallback {
        NotSelf(const btVector3& a, const btVector3& b, const btCollisionObject* self)
            : ClosestRayResultCallback(a, b), self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* self;
    } ray(from, to, self);
    world.rayTest(from, to, ray);
    // With nothing under the shifted point, the contact normal is the best answer left.
    if (!ray.hasHit()) return h.normal;
    Vector3 n = math::Normalized(FromBt(ray.m_hitNormalWorld));
    return n.y < 0 ? -n : n;
}

// Works on a copy of the centre, so center is unchanged when steppedOntoSteep is set; hits may
// already hold entries by then, which Move cuts off.
uint32_t CharacterMover::MoveOnce(Vector3& center, const Vector3& motion, bool step,
                                  std::vector<ControllerColliderHit>& hits, bool& steppedOntoSteep) {
    uint32_t flags = kCollisionNone;
    Vector3 pos = center;
    float up = std::max(motion.y, 0.f);
    float down = std::max(-motion.y, 0.f);
    Vector3 side(motion.x, 0, motion.z);
    float lift = step ? controller.StepOffset() : 0.f;

    // Up: the upward part of the move plus the step lift.
    float raised = 0;
    if (up + lift > kTiny) {
        SweepHit h = Sweep(pos, Vector3(0, up + lift, 0));
        raised = h.hit ? std::max(h.distance - skin, 0.f) : up + lift;
        pos.y += raised;
        // With a lift of 0.3 and no upward motion, a ceiling 0.1 beyond the skin shortens the lift
        // without being reported.
        if (h.hit && h.distance - skin < up) {
            flags |= kCollisionAbove;
            Record(h, math::Up, raised, hits);
        }
    }
    // The height the lift really gained, given back on the way down: a lift cut to 0.18 by a
    // ceiling adds 0.18 to drop.
    float liftedForStep = std::max(raised - up, 0.f);

    // Sideways.
    // The round bottom would ride up any edge below its centre; only steps count.
    float footY = center.y - std::max(controller.Height() * 0.5f, controller.Radius());
    float maxClimbY = footY + controller.StepOffset();
    if (math::SqrMagnitude(side) > kTiny * kTiny) pos = Slide(pos, side, maxClimbY, flags, hits);

    // Down: the downward part of the move plus the lift, probing one skin further so that
    // resting on the ground counts as touching it.
    float drop = down + liftedForStep;
    if (drop > kTiny) {
        // With a skin of 0.02, a capsule resting 0.02 above the floor and moving down 0.01 sweeps
        // 0.03, hits at 0.02, travels 0 and is still grounded.
        SweepHit h = Sweep(pos, Vector3(0, -(drop + skin), 0));
        if (h.hit) {
            Vector3 surface = SurfaceNormal(h, pos);
            bool tooHigh = h.point.y - footY > controller.StepOffset() + 1e-3f;
            // A contact nearer than liftedForStep was reached thanks to the lift, so the attempt
            // is given up.
            if (liftedForStep > 0 && (!Walkable(surface) || tooHigh) && h.distance < liftedForStep) {
                steppedOntoSteep = true;
                return flags;
            }
            float travel = std::clamp(h.distance - skin, 0.f, drop);
            pos.y -= travel;
            Record(h, math::Down, travel, hits);
            // An upward-facing contact counts as below here, even on a slope that FlagFor would
            // call sides.
            flags |= h.normal.y > 0.01f ? kCollisionBelow : FlagFor(h.normal);
            if (!Walkable(surface) && drop - travel > kTiny) {
                // Too steep to stand on: slide down along it.
                Vector3 rest(0, -(drop - travel), 0);
                // On a 60 degree slope with normal (0.866, 0.5, 0), a leftover drop of 0.1 becomes
                // about (0.043, -0.075, 0).
                rest -= surface * math::Dot(rest, surface);
                // The flags of this extra slide are dropped while its contacts are kept; the
                // infinite limit turns off the edge height test.
                uint32_t slideFlags = 0;
                pos = Slide(pos, rest, std::numeric_limits<float>::infinity(), slideFlags, hits);
            }
        } else {
            pos.y -= drop;
        }
    }
    center = pos;
    return flags;
}

uint32_t CharacterMover::Move(Vector3& center, const Vector3& motion, bool wasGrounded,
                              std::vector<ControllerColliderHit>& hits) {
    Recover(center);
    bool hasSide = motion.x * motion.x + motion.z * motion.z > kTiny * kTiny;
    // Lifting is for walking on the ground; since motion.y must not be positive, the lift is not
    // combined with a jump.
    bool step = wasGrounded && hasSide && motion.y <= 0 && controller.StepOffset() > 0;
    // Taken after Recover, so a retry keeps the push out of overlaps.
    Vector3 start = center;
    size_t firstHit = hits.size();
    bool steep = false;
    uint32_t flags = MoveOnce(center, motion, step, hits, steep);
    if (steep) {
        // The lift carried us onto a slope we may not climb: move again without it.
        center = start;
        // Drops the contacts of the abandoned attempt but keeps those the caller had already.
        hits.resize(firstHit);
        // Without a lift liftedForStep is 0, so the second pass cannot ask for another retry.
        bool ignored = false;
        flags = MoveOnce(center, motion, false, hits, ignored);
    }
    return flags;
}

}  // namespace kestrel::engine
