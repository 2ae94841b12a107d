#pragma once

#include <filesystem>
#include <optional>

namespace kestrel {

// The data folder of this game: where its store lives, beside which the services keep their files.
struct DataFolder {
    // None before the app opens the store.
    static std::optional<std::filesystem::path> Find();
};

}  // namespace kestrel
