/*
 * Declares a sphere collider with a local centre and radius, 0.5 by default; changing either goes
 * through a setter so that the built shape can follow.
 */
#pragma once

#include "engine/physics/colliders/Collider.h"

namespace kestrel::engine {

class SphereCollider final : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);
    float Radius() const { return radius; }
    void SetRadius(float r);

    bool ContainsPoint(const Vector3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return center; }

private:
    Vector3 center{0.f};
    float radius = 0.5f;
};

}  // namespace kestrel::engine
