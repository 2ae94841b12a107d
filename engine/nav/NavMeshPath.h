#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace kestrel::engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A computed path: its corners (the first at the start) and whether it reaches the goal.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Summed distance between consecutive corners.
    float Length() const;
};

}  // namespace kestrel::engine
