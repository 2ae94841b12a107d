#pragma once

#include <string>
#include <vector>

#include "game/progression/streak/DailyStreakTaskEnum.h"

namespace kestrel {

// One of the ten daily tasks: passed when the day's counter reaches its goal. The counter's key
// takes the date at each use.
class DailyStreakTask {
public:
    DailyStreakTask(DailyStreakTaskEnum task, const char* description, int goal)
        : task(task), description(description), goal(goal) {}

    bool IsPassed(int value) const { return value >= goal; }
    DailyStreakTaskEnum GetEnum() const { return task; }
    const std::string& GetDescription() const { return description; }
    int GetGoal() const { return goal; }

    bool IsPassed() const { return IsPassed(GetValue()); }
    bool IsThisTask(DailyStreakTaskEnum taskEnum) const { return task == taskEnum; }
    int GetValue() const;
    std::string GetPrefName() const;
    void IncreaseValue(int value) const;

    // The ten tasks in the order tasks are drawn from.
    static const std::vector<DailyStreakTask>& AllTasks();

private:
    DailyStreakTaskEnum task;
    std::string description;
    int goal;
};

}  // namespace kestrel
