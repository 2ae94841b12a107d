#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/character/ControllerColliderHit.h"

class btCollisionWorld;
class btConvexShape;
class btCollisionObject;

namespace kestrel::engine {

class CharacterController;
class CollisionFilter;

// Collide-and-slide for an upright capsule: lift by the step offset, slide sideways, settle down,
// and undo the lift when it landed on a slope too steep to stand on.
class CharacterMover {
public:
    CharacterMover(btCollisionWorld& world, const CollisionFilter& filter,
                   const CharacterController& controller, const btCollisionObject* self);

    // Moves the capsule centre by `motion`; returns the collision flags and appends the contacts.
    uint32_t Move(Vector3& center, const Vector3& motion, bool wasGrounded,
                  std::vector<ControllerColliderHit>& hits);

private:
    struct SweepHit {
        bool hit = false;
        float distance = 0;
        Vector3 point{0.f};
        Vector3 normal{0.f};
        Collider* collider = nullptr;
    };

    uint32_t MoveOnce(Vector3& center, const Vector3& motion, bool step,
                      std::vector<ControllerColliderHit>& hits, bool& steppedOntoSteep);
    SweepHit Sweep(const Vector3& from, const Vector3& delta) const;
    // Slides along what it meets; slopes steeper than the limit and contacts above `maxClimbY`
    // are treated as vertical walls.
    Vector3 Slide(Vector3 pos, const Vector3& delta, float maxClimbY, uint32_t& flags,
                  std::vector<ControllerColliderHit>& hits) const;
    void Recover(Vector3& center) const;
    Vector3 SurfaceNormal(const SweepHit& h, const Vector3& center) const;
    bool Walkable(const Vector3& normal) const;
    uint32_t FlagFor(const Vector3& normal) const;
    void Record(const SweepHit& h, const Vector3& dir, float length,
                std::vector<ControllerColliderHit>& hits) const;

    btCollisionWorld& world;
    const CollisionFilter& filter;
    const CharacterController& controller;
    const btCollisionObject* self;
    const btConvexShape* shape;
    float skin;
    float minWalkableY;
    // Of the capsule's bounds, to tell what a sweep cannot reach.
    Vector3 halfExtents{0.f};
};

}  // namespace kestrel::engine
