/*
 * Turns a map's solids into one triangle list and obtains a navigation mesh from it, directly from
 * the builder or by way of the disk cache. Both routes get the same geometry and default settings.
 */
#include "game/world/MapNavigation.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "game/world/MapGeometry.h"

namespace kestrel::world {

engine::NavMeshGeometry MapNavigation::Geometry(const MapDefinition& map) {
    TriangleMesh mesh = MapGeometry(map).StaticMesh();
    engine::NavMeshGeometry geometry;
    geometry.vertices = std::move(mesh.vertices);
    geometry.indices = std::move(mesh.indices);
    return geometry;
}

std::shared_ptr<engine::NavMesh> MapNavigation::Load(const MapDefinition& map, const std::filesystem::path& cacheDir,
                                                     std::string* error) {
    // Needed even when a cached mesh exists, because the cache takes the geometry itself to look
    // up its entry.
    engine::NavMeshGeometry geometry = Geometry(map);
    engine::NavMeshBuildSettings settings;
    if (cacheDir.empty()) return engine::NavMeshBuilder(settings).Build(geometry, error);
    engine::NavMeshCache cache(cacheDir);
    return cache.LoadOrBuild(geometry, settings, error);
}

}  // namespace kestrel::world
