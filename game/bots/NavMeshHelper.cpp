/*
 * Computes a path on the navigation mesh held by the engine's navigation service and measures its
 * length.
 */
#include "game/bots/NavMeshHelper.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationService.h"

namespace kestrel {

bool NavMeshHelper::GetPath(engine::NavMeshPath& path, const engine::Vector3& fromPos, const engine::Vector3& toPos,
                            int passableMask) {
    // Clearing comes first, so a reused path keeps no old corners when the service or mesh is
    // absent.
    path.ClearCorners();
    auto* nav = engine::Engine::Get().GetService<engine::NavigationService>();
    const auto* mesh = nav ? nav->GetNavMesh().get() : nullptr;
    return mesh && mesh->CalculatePath(fromPos, toPos, passableMask, path);
}

float NavMeshHelper::GetPathLength(const engine::NavMeshPath& path) {
    // Status is tested before the corners are trusted for a length.
    if (path.status == engine::NavMeshPathStatus::PathInvalid || path.corners.size() < 2) return 0;
    return path.Length();
}

}  // namespace kestrel
