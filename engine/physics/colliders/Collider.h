#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace kestrel::engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

// A shape in the physics world. Its layer and tag are its GameObject's. A collider without a
// Rigidbody above it is static; colliders under a Rigidbody form that body's compound shape.
// A disabled collider, or one on an inactive object, leaves the world.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // The body this collider moves with, or none for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // True when the world point lies inside the shape; queries that start inside a collider
    // skip it (a ray from a bot's eye never meets its own capsule).
    virtual bool ContainsPoint(const Vector3& worldPoint) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Internal to the physics module.
    btCollisionShape* Shape() const { return shape.get(); }
    // Builds the shape for the given world scale; the shape's origin is the collider's centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // The shape's origin in the object's local space.
    virtual Vector3 ShapeCenter() const = 0;
    // Convex shapes can join a moving body; triangle meshes stay static.
    virtual bool IsConvex() const { return true; }
    // A character capsule stays upright and is never part of a compound body.
    virtual bool StandsAlone() const { return false; }
    PhysicsBody* Body() const { return body; }
    int ChildIndex() const { return childIndex; }
    void BindToBody(PhysicsBody* b, int index) {
        body = b;
        childIndex = index;
    }
    void RebuildShape();

protected:
    // Called by subclasses when a property that shapes the collider changes.
    void ShapeChanged();
    PhysicsWorld* World() const { return world; }

private:
    PhysicsWorld* world = nullptr;
    PhysicsBody* body = nullptr;
    int childIndex = -1;
    bool inWorld = false;
    std::unique_ptr<btCollisionShape> shape;
};

}  // namespace kestrel::engine
