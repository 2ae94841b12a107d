/*
 * Works out where content is read from and holds the folder for cached navigation meshes. The
 * content folder is resolved anew at each call, while the cache folder is a setting in GameContext
 * that stays empty until SetCacheDir is called.
 */
#include "game/world/ContentPaths.h"

#include <cstdlib>
#include <system_error>

#include "game/foundation/GameContext.h"

namespace kestrel::world {

namespace {

// Where this game keeps built navigation meshes.
struct CacheFolder {
    std::filesystem::path dir;
};

std::filesystem::path& CacheDirSetting() {
    return GameContext::Get().Part<CacheFolder>().dir;
}

}  // namespace

std::filesystem::path ContentPaths::ContentDir() {
    // An empty variable counts as unset; any other value is returned without checking that the
    // folder exists.
    if (const char* env = std::getenv("KESTREL_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    // This link is a Linux feature; where it cannot be read, `ec` is set and the source tree is
    // used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto candidate = exe.parent_path() / ".." / ".." / "content";
        // Only a folder with "maps" inside is accepted. Normalising turns
        // "/a/build/bin/../../content" into "/a/content".
        if (std::filesystem::is_directory(candidate / "maps", ec)) return candidate.lexically_normal();
    }
    return std::filesystem::path(KESTREL_SOURCE_DIR) / "content";
}

void ContentPaths::SetCacheDir(std::filesystem::path dir) { CacheDirSetting() = std::move(dir); }

const std::filesystem::path& ContentPaths::CacheDir() { return CacheDirSetting(); }

}  // namespace kestrel::world
