/*
 * Builds weekday labels, oldest first, by stepping whole days from a single reading of the local
 * clock.
 */
#include "game/progression/statistics/StatisticsKdChartData.h"

#include "engine/time/WallClock.h"

namespace kestrel {

std::vector<std::string> StatisticsKdChartData::GetLastXDays(int daysCount) {
    const engine::DateTime now = engine::WallClock::LocalNow();
    std::vector<std::string> days;
    // The first label is seven days back, so a count of 8 ends on today (7 - 7 = 0).
    for (int i = 0; i < daysCount; ++i) days.push_back(engine::WallClock::Format(now.AddDays(i - 7), "ddd"));
    return days;
}

}  // namespace kestrel
