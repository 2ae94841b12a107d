/*
 * Stores whether each day's tasks were completed and works out the streak from those entries.
 * GetDayStatus is the base: SetDayStatus uses it to ignore repeats, GetDailyStreak walks back over
 * it and Get7DaysInfo samples it around today. Completing a day also raises the challenge counter
 * and the unopened cases.
 */
#include "game/progression/streak/DailyStreakDaysManager.h"

#include <optional>
#include <stdexcept>

#include "engine/store/KeyValueStore.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/statistics/DayKey.h"
#include "game/progression/statistics/StatsManager.h"
#include "game/progression/statistics/StoredCounter.h"
#include "game/progression/streak/DailyStreakCasesManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

using engine::DateTime;
using engine::WallClock;

namespace {
// A streak longer than this many days cannot be played; it bounds the walk back.
constexpr int kLongestStreak = 100000;
}  // namespace

std::string DailyStreakDaysManager::GetDatePref(const DateTime& date) {
    return kDayTasksCompletePrefix + DayKey::Of(date);
}

DayStatus DailyStreakDaysManager::GetDayStatus(const DateTime& date) {
    const std::string key = GetDatePref(date);
    // A stored entry decides alone; the install day matters only for days without one.
    if (PrefsManager::Store().HasKey(key))
        return StoredCounter::Read(key) == 1 ? DayStatus::Complete : DayStatus::NotComplete;
    const std::optional<DateTime> install = PrefsManager::GetInstallTime();
    const int64_t day = date.DayNumber();
    // Both comparisons are strict. With the install on day 100 and today day 105, days 101 to 104
    // are NotComplete, while 100, 105 and later ones are Unknown. Without an install time they all
    // are.
    if (install && day < WallClock::LocalNow().DayNumber() && day > install->DayNumber()) return DayStatus::NotComplete;
    return DayStatus::Unknown;
}

void DailyStreakDaysManager::SetDayStatus(const DateTime& date, DayStatus status) {
    // The daily check calls this again after each later event of a completed day; returning here
    // keeps that day from earning a second case.
    if (status == GetDayStatus(date)) return;
    if (status != DayStatus::Unknown && status != DayStatus::NotComplete && status != DayStatus::Complete)
        throw std::out_of_range("status " + std::to_string(static_cast<int>(status)) + " outside the enum");
    if (status == DayStatus::Complete) {
        // Challenges must not feed a daily task: IncreaseStat would then check the day again and
        // come back here before the key is written, without end.
        StatsManager::IncreaseStat(StatEnum::Challenges, 1);
        DailyStreakCasesManager::IncreaseCases();
        Analytics::LogDailyStreakComplete(GetDailyStreak());
    }
    // Unknown is stored as 0 as well, so it reads back as NotComplete.
    PrefsManager::Store().SetInt(GetDatePref(date), status == DayStatus::Complete ? 1 : 0);
}

int DailyStreakDaysManager::GetDailyStreak() {
    const DateTime today = WallClock::LocalNow().Date();
    // An unfinished today does not break the streak. After four complete days the result is 4
    // during the fifth and 5 once it is complete.
    int streak = GetDayStatus(today) == DayStatus::Complete ? 1 : 0;
    // Stops at the first day that is not Complete, Unknown included, so the walk normally ends at
    // the install day or earlier.
    for (int back = 1; back <= kLongestStreak && GetDayStatus(today.AddDays(-back)) == DayStatus::Complete; ++back)
        ++streak;
    return streak;
}

std::vector<DayInfo> DailyStreakDaysManager::Get7DaysInfo() {
    const DateTime today = WallClock::LocalNow().Date();
    std::vector<DayInfo> days;
    for (int offset = -3; offset <= 3; ++offset) {
        const DateTime date = today.AddDays(offset);
        days.push_back({WeekdayName(date), GetDayStatus(date), date});
    }
    return days;
}

const char* DailyStreakDaysManager::WeekdayName(const DateTime& date) {
    static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
    // The table relies on DayOfWeek giving 0 for Sunday up to 6 for Saturday.
    return kNames[date.DayOfWeek()];
}

}  // namespace kestrel
