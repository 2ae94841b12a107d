#pragma once

#include <filesystem>

namespace kestrel::world {

// Where the game's authored content lives: $KESTREL_CONTENT_DIR, else <exe dir>/../../content,
// else the source tree's content folder (a build run from its own tree).
class ContentPaths {
public:
    static std::filesystem::path ContentDir();
    static std::filesystem::path MapsDir() { return ContentDir() / "maps"; }

    // Folder for navigation mesh caches (the data folder's "navmesh"); empty builds without one.
    static void SetCacheDir(std::filesystem::path dir);
    static const std::filesystem::path& CacheDir();
};

}  // namespace kestrel::world
