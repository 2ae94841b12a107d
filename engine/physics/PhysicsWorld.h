#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class btCollisionWorld;
class btDiscreteDynamicsWorld;

namespace kestrel::engine {

class CharacterController;
class Collider;
class CollisionFilter;
class Engine;
class PhysicsBody;
class Rigidbody;

// The Bullet world of the engine: steps it in each fixed step, moves bodies and Transforms both
// ways and tells both objects of each new contact after the step.
class PhysicsWorld final : public EngineService {
public:
    // The world of this engine, created on first use.
    static PhysicsWorld& Install(Engine& engine);
    // The running engine's world (created when missing).
    static PhysicsWorld& Get();

    PhysicsWorld();
    ~PhysicsWorld() override;

    int Priority() const override { return -100; }
    void FixedStep(float dt) override;

    Vector3 Gravity() const;
    void SetGravity(const Vector3& g);
    CollisionFilter& Filter() { return *filter; }
    const CollisionFilter& Filter() const { return *filter; }
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);

    // Queries (see Physics).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int layerMask, RaycastHit* hit);
    std::vector<Collider*> OverlapCapsule(const Vector3& start, const Vector3& end, float radius,
                                          int layerMask, bool firstOnly);
    // Moves changed Transforms into the world.
    void SyncTransforms();
    // Syncs once per frame or fixed step, before queries.
    void SyncForQuery();

    // Registration by the components.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ForgetCollider(Collider* c);
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(Rigidbody* rb);
    // Re-adds the body after a change of kinematic state, mass or filter.
    void RefreshBody(PhysicsBody* body);
    // Places a character capsule (no rotation) at a world point.
    void PlaceController(CharacterController* cc, const Vector3& capsuleCenter);

    btCollisionWorld& CollisionWorld();
    btDiscreteDynamicsWorld& DynamicsWorld();
    int BodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::unique_ptr<CollisionFilter> filter;
};

}  // namespace kestrel::engine
