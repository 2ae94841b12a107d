/*
 * Implements an upright capsule whose radius follows the larger of the x and z scales and whose
 * height follows the y scale, in both the point test and the Bullet shape.
 */
#include "engine/physics/colliders/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Transform.h"
#include "engine/physics/colliders/CapsuleMath.h"

namespace kestrel::engine {

void CapsuleCollider::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius = std::max(r, 0.f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height = std::max(h, 0.f);
    ShapeChanged();
}

bool CapsuleCollider::ContainsPoint(const Vector3& worldPoint) const {
    Vector3 s = GetTransform()->LossyScale();
    Vector3 local = GetTransform()->InverseTransformPoint(worldPoint) - center;
    // In scaled units, as the shape is built.
    return capsule::Contains(local * glm::abs(s), radius * std::max(std::abs(s.x), std::abs(s.z)),
                             height * std::abs(s.y));
}

// Bullet takes the height of the middle part without the caps: radius 0.5 and height 2 give 1. A
// height below the diameter gives 0, which is a sphere.
std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r = std::max(radius * std::max(std::abs(scale.x), std::abs(scale.z)), 1e-3f);
    float h = height * std::abs(scale.y);
    return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.f));
}

}  // namespace kestrel::engine
