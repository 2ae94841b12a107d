/*
 * Reads and adds to integer counters straight in the player's store. Add starts from what Read
 * returns, so a missing or non-numeric key counts as 0 and is replaced by the new sum.
 */
#include "game/progression/statistics/StoredCounter.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/PrefsManager.h"

namespace kestrel {

int32_t StoredCounter::Read(const std::string& key) {
    const engine::KeyValueStore& store = PrefsManager::Store();
    // A missing key and a stored 0 both pass without a warning: the first fails HasKey, the second
    // still reads 0 when the default is 1.
    const int32_t value = store.GetInt(key, 0);
    // A value of another type reads as the default, so two defaults tell it apart.
    if (value == 0 && store.HasKey(key) && store.GetInt(key, 1) != 0) {
        engine::LogWarning("stored counter " + key + " is not a number; reading 0");
        return 0;
    }
    return value;
}

void StoredCounter::Add(const std::string& key, int32_t delta) {
    // Summed in 64 bits so that the addition cannot overflow before the clamp: 2147483647 + 1 is
    // held at 2147483647.
    const int64_t sum = int64_t(Read(key)) + delta;
    const int64_t held = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max());
    PrefsManager::Store().SetInt(key, static_cast<int32_t>(held));
}

}  // namespace kestrel
