#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace kestrel {

// Path helpers over the scene's navigation mesh.
class NavMeshHelper {
public:
    // Clears `path` and computes it between the two points; false without a mesh or a path.
    static bool GetPath(engine::NavMeshPath& path, const engine::Vector3& fromPos, const engine::Vector3& toPos,
                        int passableMask);
    // Summed corner distances; 0 for an invalid path or one with fewer than two corners.
    static float GetPathLength(const engine::NavMeshPath& path);
};

}  // namespace kestrel
