#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace kestrel::engine {

class NavMesh;

// Builds a navigation mesh from static geometry with Recast (one tile for the whole level).
class NavMeshBuilder {
public:
    explicit NavMeshBuilder(NavMeshBuildSettings settings = {}) : settings(settings) {}
    const NavMeshBuildSettings& Settings() const { return settings; }

    // Detour's serialised mesh, or empty with `error` set.
    std::vector<uint8_t> BuildData(const NavMeshGeometry& geometry, std::string* error = nullptr) const;
    // The loaded mesh, or none with `error` set.
    std::shared_ptr<NavMesh> Build(const NavMeshGeometry& geometry, std::string* error = nullptr) const;

private:
    NavMeshBuildSettings settings;
};

}  // namespace kestrel::engine
