#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace kestrel::engine::capsule {

// Whether a point (relative to the capsule's centre) lies inside an upright capsule of total
// height `height`.
inline bool Contains(const Vector3& p, float radius, float height) {
    float half = std::max(height * 0.5f - radius, 0.f);
    Vector3 axis(0, std::clamp(p.y, -half, half), 0);
    return math::SqrMagnitude(p - axis) < radius * radius;
}

}  // namespace kestrel::engine::capsule
