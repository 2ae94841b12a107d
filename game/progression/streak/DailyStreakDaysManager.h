#pragma once

#include <string>
#include <vector>

#include "engine/time/WallClock.h"
#include "game/progression/streak/DayInfo.h"
#include "game/progression/streak/DayStatus.h"

namespace kestrel {

// Which days of the streak are complete: "daily_streak_tasks_complete_" + day holds 1 for a
// complete day and 0 for one written but not complete.
class DailyStreakDaysManager {
public:
    static constexpr const char* kDayTasksCompletePrefix = "daily_streak_tasks_complete_";

    static std::string GetDatePref(const engine::DateTime& date);
    // A day without a key is NotComplete only when it is past and after the install day.
    static DayStatus GetDayStatus(const engine::DateTime& date);
    // Completing a day counts a challenge, earns a case and reports the streak before the day is
    // written, so the report leaves that day out. Setting the current status does nothing.
    static void SetDayStatus(const engine::DateTime& date, DayStatus status);
    // Today if complete, plus the complete days running back from yesterday.
    static int GetDailyStreak();
    // Today − 3 … today + 3.
    static std::vector<DayInfo> Get7DaysInfo();
    static const char* WeekdayName(const engine::DateTime& date);
};

}  // namespace kestrel
