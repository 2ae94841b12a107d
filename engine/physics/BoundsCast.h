#pragma once

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <limits>

namespace kestrel::engine::bounds {

// Slack on an object's bounds for the tolerance of Bullet's iterative casts, so that a hit the
// narrow phase would report is never outside them.
inline constexpr float kCastSlack = 0.02f;

// The fraction of the segment from -> to at which it enters the box; above 1 when it misses.
inline float EntryFraction(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
    constexpr float kMiss = std::numeric_limits<float>::infinity();
    btVector3 d = to - from;
    float enter = 0, exit = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (from[i] < lo[i] || from[i] > hi[i]) return kMiss;
            continue;
        }
        float t1 = (lo[i] - from[i]) / d[i], t2 = (hi[i] - from[i]) / d[i];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
        if (enter > exit) return kMiss;
    }
    return enter;
}

// Where a shape of the given half extents, moved by its centre from -> to, first meets the current
// bounds of the object (a ray for zero extents). Nothing of the object can be met earlier.
inline float EntryFraction(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                           const btVector3& halfExtents) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    btVector3 grow = halfExtents + btVector3(kCastSlack, kCastSlack, kCastSlack);
    return EntryFraction(from, to, lo - grow, hi + grow);
}

}  // namespace kestrel::engine::bounds
