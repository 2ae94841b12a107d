/*
 * Implements a box given by centre and full size in local space; the setters store a value and
 * have the base class rebuild an existing shape.
 */
#include "engine/physics/colliders/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"

namespace kestrel::engine {

void BoxCollider::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size = glm::abs(s);
    ShapeChanged();
}

// The inverse transform already undoes the scale, so the unscaled size is compared. Points exactly
// on a face count as outside.
bool BoxCollider::ContainsPoint(const Vector3& worldPoint) const {
    Vector3 local = GetTransform()->InverseTransformPoint(worldPoint) - center;
    Vector3 half = size * 0.5f;
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // Half extents are kept at 0.001 or more, so a flat box still has volume.
    Vector3 half = glm::max(glm::abs(size * scale) * 0.5f, Vector3(1e-3f));
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Keep corners sharp on thin boxes: the margin is taken from inside the box.
    shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return shape;
}

}  // namespace kestrel::engine
