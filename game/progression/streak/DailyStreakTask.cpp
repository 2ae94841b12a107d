/*
 * Keeps each task's progress in a stored counter whose key holds today's date and the task's name.
 * A new day therefore starts at 0 without a reset, and the object itself carries no progress.
 */
#include "game/progression/streak/DailyStreakTask.h"

#include "game/progression/statistics/DayKey.h"
#include "game/progression/statistics/StoredCounter.h"

namespace kestrel {

int DailyStreakTask::GetValue() const { return StoredCounter::Read(GetPrefName()); }

std::string DailyStreakTask::GetPrefName() const {
    return "daily_streak_task_" + DayKey::Today() + "_" + std::string(DailyStreakTaskName(task));
}

// Progress is not capped at the goal: 12 kills against a goal of 10 are stored as 12 and still
// pass.
void DailyStreakTask::IncreaseValue(int value) const { StoredCounter::Add(GetPrefName(), value); }

const std::vector<DailyStreakTask>& DailyStreakTask::AllTasks() {
    using E = DailyStreakTaskEnum;
    // Built once and never changed, so pointers to its elements stay valid after the call; the
    // daily task list is made of such pointers. Each enum member needs a row here to be found by
    // that list.
    static const std::vector<DailyStreakTask> all = {
        {E::Make3Headshots, "Make 3 headshots on any map", 3},
        {E::WinClassicMode, "Win 1 game in Classic Mode", 1},
        {E::Make10Kills, "Make 10 kills on any map", 10},
        {E::Buy5Weapons, "Buy 5 weapons in classic mode", 5},
        {E::DefuseBomb2Times, "Defuse the bomb 2 times", 2},
        {E::Make200Shots, "Make 200 shots", 200},
        {E::PlantBomb2Times, "Plant the bomb 2 times", 2},
        {E::PlayGameByCT, "Finish any game in CT team", 1},
        {E::PlayGameByT, "Finish any game in T team", 1},
        {E::Win3Games, "Win 3 games on any map", 3},
    };
    return all;
}

}  // namespace kestrel
