/*
 * Checks the statistics counters and the values worked out from them. IncreaseStat adds to an
 * overall counter and, for some statistics, to one for the current day; GetValue turns counters
 * into a text, a progress and chart lists; MatchStatistics::Save feeds in a finished match. Tests
 * that need a certain history plant counters under keys from OverallKey and DailyKey, while those
 * about the keys themselves spell them out. The pinned clock decides which day is today.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/catalogue/GameMode.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/progression/statistics/MatchStatistics.h"
#include "game/progression/statistics/StatisticsKdChartData.h"
#include "game/progression/statistics/StatsManager.h"
#include "tests/game/progression/ProgressionStoreTest.h"

namespace kestrel {
namespace {

using S = StatEnum;

class StatisticsTest : public test::ProgressionStoreTest {
protected:
    // Sets the counter instead of adding to it, and leaves the counter of the day alone.
    void SetOverall(S stat, int value, const std::string& variation = "") {
        store->SetInt(StatsManager::OverallKey(stat, variation), value);
    }
};

TEST_F(StatisticsTest, CountersGoUnderTheirGeneratedKeys) {
    StatsManager::IncreaseStat(S::Kills, 3);
    StatsManager::IncreaseStat(S::Kills, 2);
    StatsManager::IncreaseStat(S::WeaponBought, 1, "rifle1");
    StatsManager::IncreaseStat(S::Shots, 40);
    // The variation stands between the first two underscores; without one they meet, as in
    // "stat__Kills".
    EXPECT_EQ(store->GetInt("stat__Kills"), 5);
    EXPECT_EQ(store->GetInt("stat__12/30/2026_Kills"), 5);
    EXPECT_EQ(store->GetInt("stat_rifle1_WeaponBought"), 1);
    // Purchases and shots have no counter per day. The key must be absent, not merely zero.
    EXPECT_FALSE(store->HasKey("stat_rifle1_12/30/2026_WeaponBought"));
    EXPECT_EQ(store->GetInt("stat__Shots"), 40);
    EXPECT_FALSE(store->HasKey("stat__12/30/2026_Shots"));
}

TEST_F(StatisticsTest, DerivedStatisticsCannotBeIncreased) {
    for (S derived : {S::KD, S::KD_Chart, S::WinLose, S::CT_T, S::FavWeapon, S::OnlineOffline, S::DaysInGame}) {
        // Written out instead of EXPECT_THROW so that the message can be checked too. The failure
        // is reached only if nothing was thrown.
        try {
            StatsManager::IncreaseStat(derived, 1);
            ADD_FAILURE() << StatEnumName(derived);
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("statEnum"), std::string::npos);
        }
    }
    EXPECT_THROW(StatsManager::GetValue(static_cast<S>(27)), std::out_of_range);
}

TEST_F(StatisticsTest, DerivedValuesFollowTheCounters) {
    struct Case {
        const char* what;
        std::vector<std::pair<S, int>> counters;
        S stat;
        std::string text;
        float progress;
    };
    // The ratios must survive empty counters. K/D shows 30 / 20 as text, but its progress is the
    // share 30 / 50 = 0.6. CT_T divides T by CT, 2 / 4 = "0.50", with the T share 2 / 6 as
    // progress; with no CT games the text stays "0.0". 7 headshots in 30 kills are 23.3%, cut to
    // "23%".
    const std::vector<Case> cases = {
        {"new KD", {}, S::KD, "0.0", 0.f},
        {"new win/lose", {}, S::WinLose, "0/0", 0.f},
        {"new CT/T", {}, S::CT_T, "0.0", 0.5f},
        {"new headshots", {}, S::Headshots, "0%", 0.f},
        {"new online", {}, S::OnlineOffline, "50%", 0.5f},
        {"new games", {}, S::GamesFinished, "0 games", 0.f},
        {"KD", {{S::Kills, 30}, {S::Deaths, 20}}, S::KD, "1.50", 0.6f},
        {"wins only", {{S::Wins, 3}}, S::WinLose, "3/0", 1.f},
        {"wins and losses", {{S::Wins, 3}, {S::Loses, 1}}, S::WinLose, "3/1", 0.75f},
        {"T only", {{S::TeamT, 5}}, S::CT_T, "0.0", 1.f},
        {"CT and T", {{S::TeamCt, 4}, {S::TeamT, 2}}, S::CT_T, "0.50", 2.f / 6.f},
        {"headshots", {{S::Kills, 30}, {S::Headshots, 7}}, S::Headshots, "23%", 7.f / 30.f},
        {"online and offline", {{S::OnlineGameFinished, 1}, {S::OfflineGameFinished, 3}}, S::OnlineOffline, "25%",
         1.f / 3.f},
        {"games", {{S::GamesFinished, 12}}, S::GamesFinished, "12 games", 0.f},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty store, or the kills of one row would change the ratios of
        // the next.
        store->DeleteAll();
        for (auto [stat, value] : c.counters) SetOverall(stat, value);
        const StatValue v = StatsManager::GetValue(c.stat);
        EXPECT_EQ(v.valueStr, c.text) << c.what;
        EXPECT_FLOAT_EQ(v.progress, c.progress) << c.what;
    }
}

TEST_F(StatisticsTest, FavouritesTakeTheFirstOfTheHighest) {
    // With nothing counted, every candidate ties at zero and the first one is the favourite.
    EXPECT_EQ(StatsManager::GetValue(S::FavWeapon).valueStr, "pistol1");
    EXPECT_EQ(StatsManager::GetValue(S::FavMode).valueStr, "classic");
    const std::string firstMap = StatsManager::GetValue(S::FavMap).valueStr;
    EXPECT_FALSE(firstMap.empty());
    SetOverall(S::WeaponBought, 2, "smg1");
    // Ties with smg1 at 2. The favourite changes only for a higher count, so the earlier smg1
    // stays.
    SetOverall(S::WeaponBought, 2, "sniper3");
    SetOverall(S::WeaponBought, 1, "rifle1");
    SetOverall(S::ModeFinished, 1, "gungame");
    EXPECT_EQ(StatsManager::GetValue(S::FavWeapon).valueStr, "smg1");
    EXPECT_EQ(StatsManager::GetValue(S::FavMode).valueStr, "gungame");
}

TEST_F(StatisticsTest, MonthAndEightDaysReadTheDailyHistoryAcrossAYearEnd) {
    SetNow({2027, 1, 3, 9, 0, 0});
    // One kill on each of the last 40 days, the day's number of deaths on each of them.
    for (int back = 0; back < 40; ++back) {
        const engine::DateTime day = now.AddDays(-back);
        // Kills are 1 today and one more for each day back, so each place in a list has its own
        // expected number; deaths are 1 on each day. 40 days are more than any list asks for,
        // which tests where the lists are cut.
        store->SetInt(StatsManager::DailyKey(S::Kills, day, ""), back + 1);
        store->SetInt(StatsManager::DailyKey(S::Deaths, day, ""), 1);
    }
    const std::vector<int> month = StatsManager::GetMonthStat(S::Kills);
    ASSERT_EQ(month.size(), 30u);
    EXPECT_EQ(month.front(), 30);  // 29 days ago
    EXPECT_EQ(month.back(), 1);    // today
    const StatValue chart = StatsManager::GetValue(S::KD_Chart);
    EXPECT_EQ(chart.mainValues, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(chart.backValues, std::vector<int>(8, 1));
    // The sum of the eight kill values: 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1 = 36.
    EXPECT_EQ(chart.valueStr, "36 kills");
    EXPECT_EQ(StatsManager::GetValue(S::Kills).mainValues, month);
    // Eight entries here, against the thirty that Kills returns.
    EXPECT_EQ(StatsManager::GetValue(S::GamesFinished).mainValues.size(), 8u);
    const std::vector<std::string> days = StatisticsKdChartData::GetLastXDays(8);
    // 3 January 2027 is a Sunday, so eight days ending on it also begin with one.
    EXPECT_EQ(days, (std::vector<std::string>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
}

TEST_F(StatisticsTest, ACounterThatIsNotANumberReadsAsZeroWithAWarning) {
    store->SetString("stat__Kills", "lots");
    engine::LogCapture log;
    EXPECT_EQ(StatsManager::GetOverallStat(S::Kills), 0);
    StatsManager::IncreaseStat(S::Kills, 4);
    // The unreadable text counts as 0, and 0 + 4 is written back as a number, which mends the key.
    EXPECT_EQ(store->GetInt("stat__Kills"), 4);
    int warnings = 0;
    for (const std::string& line : log.Lines())
        if (line.rfind("warning: ", 0) == 0 && line.find("stat__Kills") != std::string::npos) ++warnings;
    // A lower bound, because more than one read of the damaged key may warn.
    EXPECT_GE(warnings, 1);
}

TEST_F(StatisticsTest, FirstGameDateAndDaysInGameCountFromTheInstallTime) {
    // Without an install time, today stands in for the first game and no days have passed.
    EXPECT_EQ(StatsManager::GetValue(S::FirstGameDate).valueStr, "12.30.2026");
    EXPECT_EQ(StatsManager::GetValue(S::DaysInGame).valueStr, "0");
    // From here to 30 December at 18:00 is 30 days and 23 hours. Only whole days count, so 30;
    // counting calendar dates would give 31.
    SetInstall({2026, 11, 29, 19, 0, 0});
    EXPECT_EQ(StatsManager::GetValue(S::FirstGameDate).valueStr, "11.29.2026");
    EXPECT_EQ(StatsManager::GetValue(S::DaysInGame).valueStr, "30");  // 30 days less one hour
    SetInstall({2027, 6, 1, 0, 0, 0});  // the clock set back before the install
    EXPECT_EQ(StatsManager::GetValue(S::DaysInGame).valueStr, "0");
}

TEST_F(StatisticsTest, AMatchWritesEveryCounterOfThePlayer) {
    // Save is given only the player and the result, so the map, the mode and the offline flag have
    // to be in the shared GameInfo beforehand.
    GameInfo::Get().map = Map::Dust;
    GameInfo::Get().gameMode = GameMode::Classic;
    GameInfo::Get().isMp = false;
    PlayerData me("Tester", Team::T, 0);
    me.kills = 7;
    me.deaths = 3;
    me.headshots = 2;
    me.shots = 90;
    me.plants = 1;
    me.defuses = 0;
    // false is a lost match: Loses goes up and Wins stays 0. Team T and isMp = false choose TeamT
    // and OfflineGameFinished in the same way.
    MatchStatistics::Save(me, false);
    const std::vector<std::pair<S, int>> expected = {
        {S::Kills, 7}, {S::Deaths, 3},   {S::Headshots, 2},          {S::Shots, 90},
        {S::Plants, 1}, {S::Defuses, 0}, {S::Wins, 0},               {S::Loses, 1},
        {S::TeamCt, 0}, {S::TeamT, 1},   {S::OfflineGameFinished, 1}, {S::OnlineGameFinished, 0},
        {S::GamesFinished, 1}};
    for (auto [stat, value] : expected) EXPECT_EQ(StatsManager::GetOverallStat(stat), value) << StatEnumName(stat);
    EXPECT_EQ(StatsManager::GetOverallStat(S::MapFinished, MapsManager::GetMapId(Map::Dust)), 1);
    EXPECT_EQ(StatsManager::GetOverallStat(S::ModeFinished, "classic"), 1);
    // The match must reach the counter of the day as well as the overall one.
    EXPECT_EQ(StatsManager::GetDailyStat(S::Kills, now), 7);
}

}  // namespace
}  // namespace kestrel
