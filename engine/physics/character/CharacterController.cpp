/*
 * Sweeps an upright capsule through the world and reports what it met. Move syncs the world, lets
 * CharacterMover work out where the capsule ends and which contacts it had, then writes the result
 * to the Transform and the world before calling the hit handlers. The flags of one move feed the
 * next as its grounded state, and the hit and handler buffers are reused between moves.
 */
#include "engine/physics/character/CharacterController.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/colliders/CapsuleMath.h"
#include "engine/physics/character/CharacterMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace kestrel::engine {

void CharacterController::SetRadius(float r) {
    radius = std::max(r, 0.01f);
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    height = std::max(h, 0.f);
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& c) {
    center = c;
    if (Body()) World()->PlaceController(this, GetTransform()->Position() + center);
}

bool CharacterController::ContainsPoint(const Vector3& worldPoint) const {
    return capsule::Contains(worldPoint - (GetTransform()->Position() + center), radius,
                             std::max(height, 2 * radius));
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3&) const {
    // Bullet's capsule height is the distance between the cap centres: height 2 and radius 0.5
    // give 1. A height below two radii gives 0, which is a sphere.
    return std::make_unique<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.f));
}

uint32_t CharacterController::Move(const Vector3& motion) {
    Transform* t = GetTransform();
    if (!Body() || !IsActiveAndEnabled()) {
        // Out of the world: move freely, as nothing can be met.
        t->SetPosition(t->Position() + motion);
        lastFlags = kCollisionNone;
        return lastFlags;
    }
    // Keeps the earlier flags, so a tiny motion does not lose the grounded state.
    if (math::Magnitude(motion) < minMoveDistance) return lastFlags;
    PhysicsWorld& world = *World();
    world.SyncForQuery();
    Vector3 start = t->Position() + center;
    Vector3 capsuleCenter = start;
    // The buffer of the last move, taken while this one runs: a hit handler may move us again.
    std::vector<ControllerColliderHit> hits = std::move(hitBuffer);
    hits.clear();
    CharacterMover mover(world.CollisionWorld(), world.Filter(), *this, Body()->Object());
    // IsGrounded() is evaluated before the assignment, so it tells the mover how the previous move
    // ended.
    lastFlags = mover.Move(capsuleCenter, motion, IsGrounded(), hits);
    t->SetPosition(capsuleCenter - center);
    world.PlaceController(this, capsuleCenter);
    float dt = Time::deltaTime();
    velocity = dt > 0 ? (capsuleCenter - start) / dt : Vector3(0.f);

    if (!hits.empty()) {
        // Taken for the same reason as the hits.
        HitHandlers handlers = std::move(hitHandlers);
        FindHitHandlers(handlers);
        // Handlers run once the Transform, flags and velocity hold the new state. Both checks are
        // repeated for each call, since an earlier handler may have destroyed the component or the
        // collider.
        for (const auto& hit : hits)
            for (auto& [ref, h] : handlers.found)
                if (ref && engine::IsAlive(hit.collider)) h->OnControllerColliderHit(hit);
        hitHandlers = std::move(handlers);
    }
    hitBuffer = std::move(hits);
    return lastFlags;
}

void CharacterController::FindHitHandlers(HitHandlers& handlers) const {
    // The player moves every frame and its components seldom change: look again only when they do.
    const auto& components = GetGameObject()->Components();
    if (std::equal(components.begin(), components.end(), handlers.among.begin(), handlers.among.end(),
                   [](const auto& c, uint64_t id) { return c->InstanceId() == id; }))
        return;
    handlers.found.clear();
    handlers.among.clear();
    for (const auto& c : components) {
        // Ids of components that are not handlers are recorded too, because the comparison above
        // needs the whole list in order.
        handlers.among.push_back(c->InstanceId());
        if (auto* h = dynamic_cast<IControllerColliderHitHandler*>(c.get()); h && c->IsAlive())
            handlers.found.emplace_back(Ref<Component>(c.get()), h);
    }
}

}  // namespace kestrel::engine
