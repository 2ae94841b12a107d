#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavMeshGeometry.h"
#include "game/catalogue/MapDefinition.h"

namespace kestrel::engine {
class NavMesh;
}

namespace kestrel::world {

// A map's navigation mesh, built from its static geometry and kept in a disk cache keyed by the
// geometry, so a map is voxelised once per change rather than once per load.
class MapNavigation {
public:
    static engine::NavMeshGeometry Geometry(const MapDefinition& map);
    // `cacheDir` empty: built in memory only. None with `error` set when the build fails.
    static std::shared_ptr<engine::NavMesh> Load(const MapDefinition& map, const std::filesystem::path& cacheDir,
                                                 std::string* error = nullptr);
};

}  // namespace kestrel::world
