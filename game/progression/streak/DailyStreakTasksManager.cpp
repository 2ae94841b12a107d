/*
 * Draws the day's tasks, stores them as a comma-separated list of names and moves their counters.
 * Each use reads the list from the store again through GetTodayTasks, which draws one if none is
 * there. An increase goes to the matching task and then to CheckDayPassed, which hands a fully
 * passed day to DailyStreakDaysManager.
 */
#include "game/progression/streak/DailyStreakTasksManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "game/foundation/GameContext.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/statistics/DayKey.h"
#include "game/progression/streak/DailyStreakDaysManager.h"

namespace kestrel {

namespace {

// Holds the list's key in the game context; it is empty until PrefTodayTasks first fills it.
struct TodayTasksKey {
    std::string key;
};

// Points into the static table of AllTasks, so the result needs no freeing. It is null for a task
// without a row there, and users of the parsed list do not test for that.
const DailyStreakTask* TaskOf(DailyStreakTaskEnum task) {
    for (const DailyStreakTask& t : DailyStreakTask::AllTasks())
        if (t.IsThisTask(task)) return &t;
    return nullptr;
}

std::string DrawTasks() {
    const std::vector<DailyStreakTask>& all = DailyStreakTask::AllTasks();
    std::vector<int> picked;
    // Repeats are thrown away and drawn again, so the loop can end only while the table has at
    // least kTasksPerDay tasks.
    while (int(picked.size()) < DailyStreakTasksManager::kTasksPerDay) {
        const int pick = engine::Random::Range(0, int(all.size()));
        if (std::find(picked.begin(), picked.end(), pick) == picked.end()) picked.push_back(pick);
    }
    std::string text;
    for (int pick : picked) {
        if (!text.empty()) text += ",";
        text += DailyStreakTaskName(all[pick].GetEnum());
    }
    return text;
}

// One unknown name rejects the whole list, and so does a trailing comma, because the empty name
// after it does not parse.
std::vector<const DailyStreakTask*> Parse(const std::string& text) {
    std::vector<const DailyStreakTask*> tasks;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the end of the text closes the last name.
        // "Make10Kills,Win3Games" has 21 characters: the comma at 11 moves start to 12, and the
        // end at 21 moves it to 22, past the loop's limit.
        const size_t comma = std::min(text.find(',', start), text.size());
        std::optional<DailyStreakTaskEnum> task = ParseDailyStreakTask(std::string_view(text).substr(start, comma - start));
        if (!task) return {};
        tasks.push_back(TaskOf(*task));
        start = comma + 1;
    }
    return tasks;
}

}  // namespace

const std::string& DailyStreakTasksManager::PrefTodayTasks() {
    std::string& key = GameContext::Get().Part<TodayTasksKey>().key;
    if (key.empty()) key = kTasksPrefix + DayKey::Today();
    return key;
}

std::vector<const DailyStreakTask*> DailyStreakTasksManager::GetTodayTasks() {
    engine::KeyValueStore& store = PrefsManager::Store();
    const std::string& key = PrefTodayTasks();
    std::string text = store.GetString(key);
    if (text.empty()) {
        store.SetString(key, DrawTasks());
        // Read back from the store so that the list used now is the one later calls will find.
        text = store.GetString(key);
    }
    std::vector<const DailyStreakTask*> tasks = Parse(text);
    if (tasks.empty()) {
        // Only this class writes the list; a damaged one is drawn again rather than stopping the menu.
        engine::LogWarning("stored daily tasks " + key + " do not read as tasks; drawing new ones");
        store.SetString(key, DrawTasks());
        tasks = Parse(store.GetString(key));
    }
    return tasks;
}

// A task that is not in today's list changes no counter, but the day is still checked.
void DailyStreakTasksManager::TryIncreaseDailyTaskValue(DailyStreakTaskEnum task, int value) {
    for (const DailyStreakTask* t : GetTodayTasks()) {
        if (t->IsThisTask(task)) {
            t->IncreaseValue(value);
            break;
        }
    }
    CheckDayPassed();
}

void DailyStreakTasksManager::CheckDayPassed() {
    const std::vector<const DailyStreakTask*> tasks = GetTodayTasks();
    for (const DailyStreakTask* t : tasks)
        if (!t->IsPassed()) return;
    // Reached again on each check after the day is complete; SetDayStatus ignores the repeat.
    DailyStreakDaysManager::SetDayStatus(engine::WallClock::LocalNow(), DayStatus::Complete);
}

}  // namespace kestrel
