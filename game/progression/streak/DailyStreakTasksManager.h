#pragma once

#include <string>
#include <vector>

#include "game/progression/streak/DailyStreakTask.h"
#include "game/progression/streak/DailyStreakTaskEnum.h"

namespace kestrel {

// Today's three tasks, drawn once and stored under "daily_streak_tasks_" + day. The list's key is
// fixed the first time it is used in a run, so a run past midnight keeps the previous day's list
// while the counters already go to the new day.
class DailyStreakTasksManager {
public:
    static constexpr const char* kTasksPrefix = "daily_streak_tasks_";
    static constexpr int kTasksPerDay = 3;

    static std::vector<const DailyStreakTask*> GetTodayTasks();
    static void TryIncreaseDailyTaskValue(DailyStreakTaskEnum task, int value);
    // Marks today complete once every one of today's tasks is passed.
    static void CheckDayPassed();
    static const std::string& PrefTodayTasks();
};

}  // namespace kestrel
