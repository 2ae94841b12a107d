/*
 * Measures a path corner by corner; an invalid path, or one with fewer than two corners, has
 * length 0.
 */
#include "engine/nav/NavMeshPath.h"

namespace kestrel::engine {

float NavMeshPath::Length() const {
    if (status == NavMeshPathStatus::PathInvalid || corners.size() < 2) return 0;
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += math::Distance(corners[i - 1], corners[i]);
    return sum;
}

}  // namespace kestrel::engine
