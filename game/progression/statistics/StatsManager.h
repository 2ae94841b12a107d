#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/time/WallClock.h"
#include "game/progression/statistics/StatEnum.h"
#include "game/progression/statistics/StatValue.h"

namespace kestrel {

// The player's lifetime and per-day statistics, all integer counters in the store:
// overall "stat_" + V + "_" + N, daily "stat_" + V + "_" + day + "_" + N (V the variation, N the
// member name). Nothing is cached: every query reads the store.
class StatsManager {
public:
    static constexpr int kMonthDays = 30;
    static constexpr int kChartDays = 8;

    // Adds value to the statistic's counters, then to the daily task it feeds. The variation is
    // the weapon id of WeaponBought, the map id of MapFinished and the mode id of ModeFinished.
    // A derived statistic throws std::out_of_range ("statEnum").
    static void IncreaseStat(StatEnum stat, int value, std::string_view variation = "");

    static void IncreaseDailyStat(StatEnum stat, int value, std::string_view variation = "");
    static void IncreaseOverallStat(StatEnum stat, int value, std::string_view variation = "");
    static int GetOverallStat(StatEnum stat, std::string_view variation = "");
    static int GetDailyStat(StatEnum stat, const engine::DateTime& date, std::string_view variation = "");
    // Today − 29 … today, oldest first.
    static std::vector<int> GetMonthStat(StatEnum stat, std::string_view variation = "");

    static StatValue GetValue(StatEnum stat, std::string_view variation = "");
    static StatValue GetFavoriteWeapon();
    static StatValue GetFavoriteMap();
    static StatValue GetFavoriteGameMode();

    static std::string OverallKey(StatEnum stat, std::string_view variation);
    static std::string DailyKey(StatEnum stat, const engine::DateTime& date, std::string_view variation);
};

}  // namespace kestrel
