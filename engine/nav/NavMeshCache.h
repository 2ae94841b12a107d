#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace kestrel::engine {

class NavMesh;

// Keeps built navigation meshes on disk, keyed by a hash of the geometry and the settings. A file
// that is missing, stale or damaged is rebuilt, never trusted.
class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::shared_ptr<NavMesh> LoadOrBuild(const NavMeshGeometry& geometry,
                                         const NavMeshBuildSettings& settings, std::string* error = nullptr);
    bool LastLoadedFromCache() const { return lastFromCache; }

    static uint64_t Key(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    std::filesystem::path FileFor(uint64_t key) const;

private:
    std::shared_ptr<NavMesh> Load(const std::filesystem::path& file, uint64_t key, std::string* why) const;
    bool Store(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& data) const;

    std::filesystem::path folder;
    bool lastFromCache = false;
};

}  // namespace kestrel::engine
