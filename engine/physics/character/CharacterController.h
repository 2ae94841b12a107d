#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/colliders/Collider.h"
#include "engine/physics/character/ControllerColliderHit.h"

namespace kestrel::engine {

enum CollisionFlags : uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

// An upright capsule moved only by Move: it slides along what it meets, steps up small ledges,
// refuses slopes steeper than its limit and is never pushed by rigid bodies. It is a collider on
// its object's layer, so rays of others meet it.
class CharacterController final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float r);
    // Total height including both caps.
    float Height() const { return height; }
    void SetHeight(float h);
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float s) { skinWidth = s; }
    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float s) { stepOffset = s; }
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees) { slopeLimit = degrees; }
    float MinMoveDistance() const { return minMoveDistance; }
    void SetMinMoveDistance(float d) { minMoveDistance = d; }

    // Moves by `motion` (world space, metres) with collide-and-slide; reports each contact to
    // IControllerColliderHitHandler components on this object after the move.
    uint32_t Move(const Vector3& motion);
    // Touched ground below during the last Move.
    bool IsGrounded() const { return (lastFlags & kCollisionBelow) != 0; }
    uint32_t LastCollisionFlags() const { return lastFlags; }
    // Actual movement of the last Move per second of frame time.
    const Vector3& Velocity() const { return velocity; }

    bool ContainsPoint(const Vector3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return center; }
    bool StandsAlone() const override { return true; }

private:
    // The hit handlers among the object's components, and the ids of the components they were
    // found among.
    struct HitHandlers {
        std::vector<std::pair<Ref<Component>, IControllerColliderHitHandler*>> found;
        std::vector<uint64_t> among;
    };
    void FindHitHandlers(HitHandlers& handlers) const;

    float radius = 0.5f;
    float height = 2.f;
    Vector3 center{0.f};
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;
    float minMoveDistance = 0.001f;
    uint32_t lastFlags = kCollisionNone;
    Vector3 velocity{0.f};
    std::vector<ControllerColliderHit> hitBuffer;
    HitHandlers hitHandlers;
};

}  // namespace kestrel::engine
