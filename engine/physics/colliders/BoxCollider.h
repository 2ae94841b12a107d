/*
 * Declares a box collider whose centre and size, a unit cube at the origin by default, can change
 * at run time; its queries and its shape are both derived from them.
 */
#pragma once

#include "engine/physics/colliders/Collider.h"

namespace kestrel::engine {

class BoxCollider final : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& s);

    bool ContainsPoint(const Vector3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return center; }

private:
    Vector3 center{0.f};
    Vector3 size{1.f};
};

}  // namespace kestrel::engine
