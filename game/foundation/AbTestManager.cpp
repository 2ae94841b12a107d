/*
 * Stores "none" as the current test only when the key is absent, so an existing value survives
 * repeated calls.
 */
#include "game/foundation/AbTestManager.h"

#include "engine/store/KeyValueStore.h"
#include "game/foundation/PrefsManager.h"

namespace kestrel {

void AbTestManager::TryStartAbTest() {
    auto& store = PrefsManager::Store();
    if (!store.HasKey(prefCurrentAbTest)) store.SetString(prefCurrentAbTest, "none");
}

}  // namespace kestrel
