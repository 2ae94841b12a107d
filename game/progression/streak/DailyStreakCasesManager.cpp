/*
 * Keeps the number of unopened cases in a single stored counter, read afresh on each call.
 */
#include "game/progression/streak/DailyStreakCasesManager.h"

#include "engine/store/KeyValueStore.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/statistics/StoredCounter.h"

namespace kestrel {

int DailyStreakCasesManager::GetCasesCount() { return StoredCounter::Read(kCasesToOpen); }

void DailyStreakCasesManager::IncreaseCases() { StoredCounter::Add(kCasesToOpen, 1); }

void DailyStreakCasesManager::DecreaseCases() {
    const int count = GetCasesCount();
    // A count already at or below 0 is written as 0, so a negative stored value is also put right
    // by this call.
    PrefsManager::Store().SetInt(kCasesToOpen, count <= 0 ? 0 : count - 1);
}

}  // namespace kestrel
