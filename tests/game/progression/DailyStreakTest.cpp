/*
 * Follows the daily streak from end to end: counters raised through StatsManager advance today's
 * three tasks, the third passed task completes the day, and a completed day gives one case, counts
 * one challenge and reports the streak. Days are told apart by the date text inside the store
 * keys, so tests build a history by planting keys or moving the pinned clock. A test that needs
 * certain tasks must store the list before it raises counters, since a day without a list gets a
 * drawn one. Reports go to a recording sink, from which the streaks are read back.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/progression/statistics/DayKey.h"
#include "game/progression/statistics/StatsManager.h"
#include "game/progression/streak/DailyStreakCasesManager.h"
#include "game/progression/streak/DailyStreakDaysManager.h"
#include "game/progression/streak/DailyStreakTasksManager.h"
#include "game/services/Analytics.h"
#include "tests/game/progression/ProgressionStoreTest.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

using S = StatEnum;
using engine::DateTime;

class DailyStreakTest : public test::ProgressionStoreTest {
protected:
    void SetUp() override {
        ProgressionStoreTest::SetUp();
        Analytics::SetSink(&analytics);
        Analytics::Init();
    }
    // Today's list as if drawn earlier.
    void SetTodayTasks(const std::string& names) { store->SetString("daily_streak_tasks_" + DayKey::Of(now), names); }
    // Writes 1 straight into the day's key, so a past day counts as complete without bringing a
    // case, a challenge or a report.
    void MarkComplete(const DateTime& day) { store->SetInt(DailyStreakDaysManager::GetDatePref(day), 1); }
    // Kills, a won Classic game as CT: passes Make10Kills, WinClassicMode and Win3Games partly.
    static void PlayClassicWin(int kills) {
        StatsManager::IncreaseStat(S::Kills, kills);
        StatsManager::IncreaseStat(S::Wins, 1);
        StatsManager::IncreaseStat(S::TeamCt, 1);
        // The variation names the mode. WinClassicMode goes by this finished game and not by the
        // win counted above.
        StatsManager::IncreaseStat(S::ModeFinished, 1, "classic");
    }

    // The streaks reported as complete, in order.
    std::vector<int> Reported() const {
        std::vector<int> streaks;
        // at() and std::get throw if a report has no parameter or its first one is not an int32,
        // so a changed report fails the test instead of being misread.
        for (const auto& r : analytics.records)
            if (r.name == "DailyStreak/Complete") streaks.push_back(std::get<int32_t>(r.params.at(0).second));
        return streaks;
    }

    test::RecordingAnalyticsSink analytics;
};

TEST_F(DailyStreakTest, TodaysThreeTasksAreDrawnOnceAndKept) {
    const std::vector<const DailyStreakTask*> first = DailyStreakTasksManager::GetTodayTasks();
    ASSERT_EQ(first.size(), 3u);
    // A set drops duplicates, so a size of 3 proves that no task was drawn twice.
    std::set<DailyStreakTaskEnum> distinct;
    std::string joined;
    for (const DailyStreakTask* task : first) {
        distinct.insert(task->GetEnum());
        joined += (joined.empty() ? "" : ",") + std::string(DailyStreakTaskName(task->GetEnum()));
    }
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(store->GetString("daily_streak_tasks_12/30/2026"), joined);
    // The vectors hold pointers, so both calls must return the very same task objects in the same
    // order, not equal copies.
    EXPECT_EQ(DailyStreakTasksManager::GetTodayTasks(), first);
}

TEST_F(DailyStreakTest, TheTenTasksHaveTheirTextsAndGoals) {
    const std::vector<DailyStreakTask>& all = DailyStreakTask::AllTasks();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[0].GetDescription(), "Make 3 headshots on any map");
    EXPECT_EQ(all[5].GetDescription(), "Make 200 shots");
    EXPECT_EQ(all[9].GetDescription(), "Win 3 games on any map");
    for (const DailyStreakTask& task : all) {
        // The goal itself passes: a goal of 3 fails at 2 and passes at 3.
        EXPECT_FALSE(task.IsPassed(task.GetGoal() - 1)) << task.GetDescription();
        EXPECT_TRUE(task.IsPassed(task.GetGoal())) << task.GetDescription();
    }
}

TEST_F(DailyStreakTest, MatchStatisticsFeedOnlyTodaysCounters) {
    SetTodayTasks("Make10Kills,Make3Headshots,DefuseBomb2Times");
    StatsManager::IncreaseStat(S::Kills, 4);
    StatsManager::IncreaseStat(S::Deaths, 9);
    StatsManager::IncreaseStat(S::Shots, 300);  // not one of today's tasks
    const std::vector<const DailyStreakTask*> tasks = DailyStreakTasksManager::GetTodayTasks();
    EXPECT_EQ(tasks[0]->GetValue(), 4);
    EXPECT_EQ(store->GetInt("daily_streak_task_12/30/2026_Make10Kills"), 4);
    // Looks for the key and not for a zero: a task that was not drawn gets no counter at all.
    EXPECT_FALSE(store->HasKey("daily_streak_task_12/30/2026_Make200Shots"));
    // 4 today and 6 tomorrow pass neither day.
    SetNow(now.AddDays(1));
    StatsManager::IncreaseStat(S::Kills, 6);
    EXPECT_EQ(store->GetInt("daily_streak_task_12/31/2026_Make10Kills"), 6);
    // This pointer was fetched yesterday but reads the counter of the clock's current day, 6.
    // Carried over, 4 + 6 would reach the 10 kills.
    EXPECT_FALSE(tasks[0]->IsPassed());
}

TEST_F(DailyStreakTest, TheThirdPassedTaskCompletesTheDayOnce) {
    SetTodayTasks("WinClassicMode,Make10Kills,PlayGameByCT");
    MarkComplete(now.AddDays(-1));
    StatsManager::IncreaseStat(S::Loses, 1);
    StatsManager::IncreaseStat(S::ModeFinished, 1, "classic");  // a lost Classic game counts
    StatsManager::IncreaseStat(S::Kills, 12);
    // Two of the three tasks have passed. Today without a key is still open, so it reads Unknown
    // and not NotComplete.
    EXPECT_EQ(DailyStreakDaysManager::GetDayStatus(now), DayStatus::Unknown);
    EXPECT_EQ(DailyStreakCasesManager::GetCasesCount(), 0);
    // The third task passes here, and the day completes inside IncreaseStat without a call to
    // CheckDayPassed.
    StatsManager::IncreaseStat(S::TeamCt, 1);
    EXPECT_EQ(DailyStreakDaysManager::GetDayStatus(now), DayStatus::Complete);
    EXPECT_EQ(DailyStreakCasesManager::GetCasesCount(), 1);
    EXPECT_EQ(StatsManager::GetOverallStat(S::Challenges), 1);
    EXPECT_EQ(Reported(), std::vector<int>{1});  // yesterday only, not today yet
    // Today's status is stored by now, so today and yesterday make 2, one more than was reported.
    EXPECT_EQ(DailyStreakDaysManager::GetDailyStreak(), 2);
    // Raises the same counters past their goals and then asks for the check directly. Neither way
    // may complete the day a second time.
    PlayClassicWin(20);
    DailyStreakTasksManager::CheckDayPassed();
    EXPECT_EQ(DailyStreakCasesManager::GetCasesCount(), 1);
    EXPECT_EQ(StatsManager::GetOverallStat(S::Challenges), 1);
    EXPECT_EQ(Reported().size(), 1u);
}

TEST_F(DailyStreakTest, TheStreakCountsCompleteDaysBackFromYesterday) {
    // The install lies before the ten days used below, so a day without a key among the past ones
    // counts as missed.
    SetInstall(now.AddDays(-20));
    struct Case {
        const char* what;
        std::vector<int> completeDaysBack;  // 0 = today
        int streak;
    };
    // Today adds one if complete but does not break the streak while open: {1} gives 1. A gap
    // yesterday stops the count, so {0, 2, 3} gives 1 and {2, 3} gives 0.
    const std::vector<Case> cases = {
        {"today and three before", {0, 1, 2, 3}, 4},
        {"yesterday only", {1}, 1},
        {"yesterday missed, today done", {0, 2, 3}, 1},
        {"yesterday missed, today open", {2, 3}, 0},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        // Clears more days than any row marks, so nothing is left over from the row before.
        for (int back = 0; back < 10; ++back) store->DeleteKey(DailyStreakDaysManager::GetDatePref(now.AddDays(-back)));
        for (int back : c.completeDaysBack) MarkComplete(now.AddDays(-back));
        EXPECT_EQ(DailyStreakDaysManager::GetDailyStreak(), c.streak) << c.what;
    }
}

TEST_F(DailyStreakTest, DaysWithoutAKeyAreMissedOnlyBetweenInstallAndToday) {
    EXPECT_EQ(DailyStreakDaysManager::GetDayStatus(now.AddDays(-2)), DayStatus::Unknown);  // no install time
    SetInstall({2026, 12, 27, 15, 0, 0});
    struct Case {
        int offset;
        DayStatus status;
    };
    // Offset -3 is 27 December at 18:00, three hours after the install, and still Unknown: the
    // install day itself is not counted as missed. The first day that can be missed is the 28th,
    // offset -2.
    for (Case c : {Case{-4, DayStatus::Unknown}, Case{-3, DayStatus::Unknown}, Case{-2, DayStatus::NotComplete},
                   Case{-1, DayStatus::NotComplete}, Case{0, DayStatus::Unknown}, Case{2, DayStatus::Unknown}})
        EXPECT_EQ(DailyStreakDaysManager::GetDayStatus(now.AddDays(c.offset)), c.status) << c.offset;
    store->SetInt(DailyStreakDaysManager::GetDatePref(now.AddDays(-2)), 0);
    EXPECT_EQ(DailyStreakDaysManager::GetDayStatus(now.AddDays(-2)), DayStatus::NotComplete);
    // A number outside the enum must throw and not end up in the store as a status.
    EXPECT_THROW(DailyStreakDaysManager::SetDayStatus(now, static_cast<DayStatus>(7)), std::out_of_range);

    // The window is centred on today: entry 3 is today, entry 0 three days back and entry 6 three
    // days ahead. From 30 December it runs over the year end to 2 January, and it starts on a
    // Sunday only because of this date.
    const std::vector<DayInfo> week = DailyStreakDaysManager::Get7DaysInfo();
    ASSERT_EQ(week.size(), 7u);
    EXPECT_EQ(week[0].dayName, "Sunday");  // 27 December 2026
    EXPECT_EQ(week[3].dayName, "Wednesday");
    EXPECT_EQ(week[3].dateTime, now.Date());
    EXPECT_EQ(week[1].status, DayStatus::NotComplete);
    EXPECT_EQ(week[6].dateTime, (DateTime{2027, 1, 2}));
}

TEST_F(DailyStreakTest, AClockSetBackNeitherCrashesNorCountsADayTwice) {
    SetInstall({2026, 12, 1, 12, 0, 0});
    SetTodayTasks("Make10Kills,WinClassicMode,Win3Games");
    PlayClassicWin(10);
    // PlayClassicWin gave one win, the 10 kills and the Classic game. Two more wins make 3 and
    // complete the day.
    StatsManager::IncreaseStat(S::Wins, 2);
    ASSERT_EQ(DailyStreakCasesManager::GetCasesCount(), 1);
    // Back two days: the completed day is now in the future.
    SetNow(now.AddDays(-2));
    // A stored status wins over the rule for days without a key, even for a day that lies ahead.
    EXPECT_EQ(DailyStreakDaysManager::GetDayStatus(now.AddDays(2)), DayStatus::Complete);
    // Today is the 28th at entry 3, so entry 5 is the completed 30th.
    EXPECT_EQ(DailyStreakDaysManager::Get7DaysInfo()[5].status, DayStatus::Complete);
    // The count runs backwards from the 28th and never meets the 30th.
    EXPECT_EQ(DailyStreakDaysManager::GetDailyStreak(), 0);
    // Forward again, and the same day's counters go on without a second case.
    SetNow(now.AddDays(2));
    PlayClassicWin(5);
    DailyStreakTasksManager::CheckDayPassed();
    EXPECT_EQ(DailyStreakCasesManager::GetCasesCount(), 1);
    EXPECT_EQ(StatsManager::GetOverallStat(S::Challenges), 1);
}

TEST_F(DailyStreakTest, OpenedCasesNeverGoBelowZero) {
    DailyStreakCasesManager::DecreaseCases();
    EXPECT_EQ(DailyStreakCasesManager::GetCasesCount(), 0);
    DailyStreakCasesManager::IncreaseCases();
    DailyStreakCasesManager::IncreaseCases();
    DailyStreakCasesManager::DecreaseCases();
    // 2 - 1 = 1 also shows that the decrease at zero left no debt; a hidden -1 would give 0 here.
    EXPECT_EQ(DailyStreakCasesManager::GetCasesCount(), 1);
}

TEST_F(DailyStreakTest, ADamagedTaskListIsDrawnAgain) {
    // Fly3Times is no known task, so the stored text yields only two usable names.
    SetTodayTasks("Make10Kills,Fly3Times,Win3Games");
    EXPECT_EQ(DailyStreakTasksManager::GetTodayTasks().size(), 3u);
    // Equal results show that the new list was kept; a draw on each call could give different
    // ones.
    EXPECT_EQ(DailyStreakTasksManager::GetTodayTasks(), DailyStreakTasksManager::GetTodayTasks());
}

}  // namespace
}  // namespace kestrel
