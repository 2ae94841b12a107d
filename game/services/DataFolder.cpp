/*
 * Derives the data folder from the open store's own file path, so the two can't disagree.
 */
#include "game/services/DataFolder.h"

#include "engine/store/KeyValueStore.h"
#include "game/profile/PrefsManager.h"

namespace kestrel {

std::optional<std::filesystem::path> DataFolder::Find() {
    if (!PrefsManager::HasStore()) return std::nullopt;
    return PrefsManager::Store().Path().parent_path();
}

}  // namespace kestrel
