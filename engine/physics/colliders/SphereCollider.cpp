/*
 * Implements a sphere that stays round under uneven scale, using the same scaled radius for the
 * point test and the shape.
 */
#include "engine/physics/colliders/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "engine/core/Transform.h"

namespace kestrel::engine {

namespace {
// The largest axis sets the scale: (1, 3, 2) turns a radius of 0.5 into 1.5. Mirrored axes count
// by their size.
float MaxAxis(const Vector3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}
}  // namespace

void SphereCollider::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius = std::max(r, 0.f);
    ShapeChanged();
}

bool SphereCollider::ContainsPoint(const Vector3& worldPoint) const {
    Vector3 c = GetTransform()->TransformPoint(center);
    float r = radius * MaxAxis(GetTransform()->LossyScale());
    return math::SqrMagnitude(worldPoint - c) < r * r;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // The floor of 0.001 keeps a zero radius from making an empty sphere.
    return std::make_unique<btSphereShape>(std::max(radius * MaxAxis(scale), 1e-3f));
}

}  // namespace kestrel::engine
