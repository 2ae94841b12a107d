/*
 * Stores the default group once; a key already present keeps its value.
 */
#include "game/profile/AbTestManager.h"

#include "engine/store/KeyValueStore.h"
#include "game/profile/PrefsManager.h"

namespace kestrel {

void AbTestManager::TryStartAbTest() {
    auto& store = PrefsManager::Store();
    if (!store.HasKey(prefCurrentAbTest)) store.SetString(prefCurrentAbTest, "none");
}

}  // namespace kestrel
