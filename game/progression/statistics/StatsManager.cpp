/*
 * Turns game events into stored counters and counters back into display values. IncreaseStat looks
 * up the statistic's feed, writes the daily counter if it keeps one, then the overall counter, and
 * last passes the amount to the daily streak task. GetValue goes the other way: it reads overall
 * counters and, for charts, one daily counter per day, then derives text and fill. Both directions
 * build their keys with OverallKey and DailyKey, so a change to either function cuts the player
 * off from the values already stored.
 */
#include "game/progression/statistics/StatsManager.h"

#include <algorithm>
#include <stdexcept>

#include "game/catalogue/GameMode.h"
#include "game/catalogue/GameModesManager.h"
#include "game/catalogue/MapsManager.h"
#include "game/catalogue/WeaponIds.h"
#include "game/foundation/Util.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/statistics/DayKey.h"
#include "game/progression/statistics/StoredCounter.h"
#include "game/progression/streak/DailyStreakTasksManager.h"

namespace kestrel {

namespace {

using engine::DateTime;
using engine::WallClock;

// Whether a statistic keeps a counter per day besides the overall one.
enum class Daily { Yes, No };

// What IncreaseStat does with a statistic beyond its overall counter, which is written for each
// statistic FeedOf accepts.
struct Feed {
    Daily daily;
    bool feedsTask;
    // Has meaning only while feedsTask is true: the rows without a task fill it with {}, which is
    // the enum's zero and equals Make10Kills.
    DailyStreakTaskEnum task;
};

// Which counters a statistic keeps and which daily task it feeds.
Feed FeedOf(StatEnum stat) {
    // A statistic whose month GetValue reads needs Daily::Yes here, or its chart would show only
    // zeros. Statistics computed from others, such as KD or WinLose, have no row and end at the
    // throw.
    switch (stat) {
        case StatEnum::Kills: return {Daily::Yes, true, DailyStreakTaskEnum::Make10Kills};
        case StatEnum::Deaths: return {Daily::Yes, false, {}};
        case StatEnum::Wins: return {Daily::Yes, true, DailyStreakTaskEnum::Win3Games};
        case StatEnum::Loses: return {Daily::Yes, false, {}};
        case StatEnum::Headshots: return {Daily::Yes, true, DailyStreakTaskEnum::Make3Headshots};
        case StatEnum::TeamCt: return {Daily::Yes, true, DailyStreakTaskEnum::PlayGameByCT};
        case StatEnum::TeamT: return {Daily::Yes, true, DailyStreakTaskEnum::PlayGameByT};
        case StatEnum::WeaponBought: return {Daily::No, true, DailyStreakTaskEnum::Buy5Weapons};
        case StatEnum::MapFinished: return {Daily::No, false, {}};
        case StatEnum::ModeFinished: return {Daily::No, true, DailyStreakTaskEnum::WinClassicMode};
        case StatEnum::Shots: return {Daily::No, true, DailyStreakTaskEnum::Make200Shots};
        case StatEnum::Plants: return {Daily::Yes, true, DailyStreakTaskEnum::PlantBomb2Times};
        case StatEnum::Defuses: return {Daily::Yes, true, DailyStreakTaskEnum::DefuseBomb2Times};
        case StatEnum::Challenges: return {Daily::No, false, {}};
        case StatEnum::OfflineGameFinished: return {Daily::No, false, {}};
        case StatEnum::OnlineGameFinished: return {Daily::No, false, {}};
        case StatEnum::GamesFinished: return {Daily::Yes, false, {}};
        default: break;
    }
    throw std::out_of_range("statEnum " + std::to_string(static_cast<int>(stat)) + " is not a counter");
}

// Short form for GetValue's reads of an overall counter without a variation.
int O(StatEnum stat) { return StatsManager::GetOverallStat(stat); }

// Takes the newest days from the end of the series, so the input must hold at least kChartDays
// values. From the 30 of GetMonthStat it keeps indexes 22 to 29, with today last.
std::vector<int> LastEight(const std::vector<int>& month) {
    return {month.end() - StatsManager::kChartDays, month.end()};
}

// The cast cuts the fraction off instead of rounding: a share of 0.125 gives 12.5 and reads "12%".
std::string Percent(float share) { return std::to_string(static_cast<int>(share * 100.f)) + "%"; }

// Without a stored install time the present moment stands in, so the first game date shows today
// and the days in game come to 0.
DateTime InstallOrNow() {
    if (std::optional<DateTime> install = PrefsManager::GetInstallTime()) return *install;
    return WallClock::LocalNow();
}

// Finds the id with the highest overall count in one pass. On a tie the earlier id stays, so the
// order of ids decides; an empty list gives value 0 and no text.
StatValue Favourite(const std::vector<std::string>& ids, StatEnum counter) {
    StatValue result;
    // Starts below zero so that the first id is taken even when its count is 0; a player with no
    // history still gets an id to show.
    int best = -1;
    for (const std::string& id : ids) {
        const int count = StatsManager::GetOverallStat(counter, id);
        if (count > best) {
            best = count;
            result.valueStr = id;
        }
    }
    result.value = std::max(best, 0);
    return result;
}

}  // namespace

// An empty variation still leaves both underscores in place, as in "stat__Kills". The keys with
// and without a variation are separate counters, and neither is a sum of the other.
std::string StatsManager::OverallKey(StatEnum stat, std::string_view variation) {
    return "stat_" + std::string(variation) + "_" + std::string(StatEnumName(stat));
}

// The day's text sits between the variation and the name, so the same date must format the same
// way at writing and at reading for the counter to be found.
std::string StatsManager::DailyKey(StatEnum stat, const DateTime& date, std::string_view variation) {
    return "stat_" + std::string(variation) + "_" + DayKey::Of(date) + "_" + std::string(StatEnumName(stat));
}

void StatsManager::IncreaseStat(StatEnum stat, int value, std::string_view variation) {
    // Looked up before anything is written, so a statistic that is not a counter throws and leaves
    // the store as it was.
    const Feed feed = FeedOf(stat);
    if (feed.daily == Daily::Yes) IncreaseDailyStat(stat, value, variation);
    IncreaseOverallStat(stat, value, variation);
    if (!feed.feedsTask) return;
    // ModeFinished is the one feed that depends on the variation. The task gets 1 whatever value
    // was passed, and another mode still leads to a check of whether the day is complete.
    if (stat == StatEnum::ModeFinished) {
        // Any finished Classic match counts, won or lost.
        if (variation == GameModesManager::GetModeId(GameMode::Classic))
            DailyStreakTasksManager::TryIncreaseDailyTaskValue(feed.task, 1);
        else
            DailyStreakTasksManager::CheckDayPassed();
        return;
    }
    // The task receives the same amount as the counters, so 12 kills in one call add 12 to the
    // kill task if it is among today's.
    DailyStreakTasksManager::TryIncreaseDailyTaskValue(feed.task, value);
}

void StatsManager::IncreaseDailyStat(StatEnum stat, int value, std::string_view variation) {
    // The day is taken at the moment of the call: a match that began before midnight and is saved
    // after it counts wholly for the new day.
    StoredCounter::Add(DailyKey(stat, WallClock::LocalNow(), variation), value);
}

void StatsManager::IncreaseOverallStat(StatEnum stat, int value, std::string_view variation) {
    StoredCounter::Add(OverallKey(stat, variation), value);
}

int StatsManager::GetOverallStat(StatEnum stat, std::string_view variation) {
    return StoredCounter::Read(OverallKey(stat, variation));
}

int StatsManager::GetDailyStat(StatEnum stat, const DateTime& date, std::string_view variation) {
    return StoredCounter::Read(DailyKey(stat, date, variation));
}

// Reads one daily counter for each of the 30 days. A day without a key reads as 0, so the result
// has the same length for a new player as for an old one.
std::vector<int> StatsManager::GetMonthStat(StatEnum stat, std::string_view variation) {
    // The clock is read once, so midnight passing during the loop cannot skip or repeat a day.
    const DateTime today = WallClock::LocalNow().Date();
    std::vector<int> values;
    values.reserve(kMonthDays);
    // Counts back from 29 to 0, which puts the oldest day at index 0 and today at index 29.
    for (int back = kMonthDays - 1; back >= 0; --back) values.push_back(GetDailyStat(stat, today.AddDays(-back), variation));
    return values;
}

StatValue StatsManager::GetFavoriteWeapon() { return Favourite(WeaponIds::ids, StatEnum::WeaponBought); }

// Only the maps that GetAllMapsToPlay lists compete; counts stored for another map stay in the
// store but cannot win here.
StatValue StatsManager::GetFavoriteMap() {
    std::vector<std::string> ids;
    for (Map map : MapsManager::GetAllMapsToPlay()) ids.push_back(MapsManager::GetMapId(map));
    return Favourite(ids, StatEnum::MapFinished);
}

// The modes are named here by hand, so a new mode needs its id added to take part. Classic comes
// first and wins a tie.
StatValue StatsManager::GetFavoriteGameMode() {
    return Favourite({GameModesManager::GetModeId(GameMode::Classic), GameModesManager::GetModeId(GameMode::GunGame)},
                     StatEnum::ModeFinished);
}

// Fills only the fields a statistic uses and leaves the others at their defaults. The variation
// matters only to the group of plain counters from WeaponBought to OnlineGameFinished; the other
// cases ignore it.
StatValue StatsManager::GetValue(StatEnum stat, std::string_view variation) {
    StatValue v;
    switch (stat) {
        case StatEnum::Kills:
        case StatEnum::Deaths:
        case StatEnum::Wins:
        case StatEnum::Loses:
        case StatEnum::TeamCt:
        case StatEnum::TeamT:
            v.value = O(stat);
            v.valueStr = std::to_string(v.value);
            v.mainValues = GetMonthStat(stat);
            break;
        case StatEnum::Headshots: {
            const int kills = O(StatEnum::Kills);
            v.value = O(StatEnum::Headshots);
            // The zero check avoids a division by zero. With 200 kills and 50 headshots the fill
            // is 0.25 and the text "25%".
            v.progress = kills == 0 ? 0.f : float(v.value) / float(kills);
            v.valueStr = kills == 0 ? "0%" : Percent(v.progress);
            v.mainValues = GetMonthStat(stat);
            break;
        }
        case StatEnum::KD: {
            const int kills = O(StatEnum::Kills), deaths = O(StatEnum::Deaths);
            // Text and fill use different divisors: 30 kills and 20 deaths give the ratio 1.5 as
            // text, but 30 / 50 = 0.6 as fill, which stays within 0 to 1.
            v.valueStr = deaths == 0 ? "0.0" : Util::toPrice(float(kills) / float(deaths));
            v.progress = kills + deaths == 0 ? 0.f : float(kills) / float(deaths + kills);
            break;
        }
        case StatEnum::KD_Chart: {
            v.value = O(StatEnum::Kills);
            // Kills go to the front series and deaths to the back one. Both are cut to the same
            // eight days, so equal indexes mean the same day.
            v.mainValues = LastEight(GetMonthStat(StatEnum::Kills));
            v.backValues = LastEight(GetMonthStat(StatEnum::Deaths));
            // The text sums only the eight charted days, whereas value holds the lifetime kills.
            int sum = 0;
            for (int kills : v.mainValues) sum += kills;
            v.valueStr = std::to_string(sum) + " kills";
            break;
        }
        case StatEnum::WinLose: {
            const int wins = O(StatEnum::Wins), loses = O(StatEnum::Loses);
            v.valueStr = std::to_string(wins) + "/" + std::to_string(loses);
            // Three wins and one loss read "3/1" and fill 0.75. Testing wins first makes a player
            // without matches show an empty bar and keeps the division away from 0 / 0.
            v.progress = wins == 0 ? 0.f : loses == 0 ? 1.f : float(wins) / float(wins + loses);
            break;
        }
        case StatEnum::CT_T: {
            const int ct = O(StatEnum::TeamCt), t = O(StatEnum::TeamT);
            v.valueStr = ct == 0 ? "0.0" : Util::toPrice(float(t) / float(ct));
            // With no games on either team the bar rests in the middle. Otherwise it is T's share:
            // 1 game as CT and 3 as T fill 0.75, while the text shows the ratio 3.
            v.progress = ct == 0 && t == 0 ? 0.5f : float(t) / float(ct + t);
            break;
        }
        case StatEnum::OnlineOffline: {
            const int online = O(StatEnum::OnlineGameFinished), offline = O(StatEnum::OfflineGameFinished);
            // With offline games the text is the online share of all finished games.
            v.valueStr = offline == 0 ? "50%" : Percent(float(online) / float(online + offline));
            v.progress = offline == 0 ? 0.5f : float(online) / float(offline);
            break;
        }
        case StatEnum::WeaponBought:
        // For these three the variation selects which weapon, map or mode is read; an empty one
        // does not add the ids up.
        case StatEnum::MapFinished:
        case StatEnum::ModeFinished:
        case StatEnum::Shots:
        case StatEnum::Plants:
        case StatEnum::Defuses:
        case StatEnum::Challenges:
        case StatEnum::OfflineGameFinished:
        case StatEnum::OnlineGameFinished:
            v.value = GetOverallStat(stat, variation);
            v.valueStr = std::to_string(v.value);
            break;
        case StatEnum::GamesFinished:
            v.value = O(stat);
            v.valueStr = std::to_string(v.value) + " games";
            v.mainValues = LastEight(GetMonthStat(stat));
            break;
        case StatEnum::FirstGameDate:
            v.valueStr = WallClock::Format(InstallOrNow(), "MM.dd.yyyy");
            break;
        case StatEnum::DaysInGame: {
            // Measures elapsed time, not calendar days: 36 hours after the install is 129600
            // seconds and gives 1.
            const int64_t seconds = WallClock::LocalNow().SecondsSinceEpoch() - InstallOrNow().SecondsSinceEpoch();
            // A clock set back before the install time gives a negative difference, which the
            // clamp turns into 0; the upper bound keeps the cast to int in range.
            v.value = int(std::clamp<int64_t>(seconds / 86400, 0, 100000));
            v.valueStr = std::to_string(v.value);
            break;
        }
        case StatEnum::FavWeapon: return GetFavoriteWeapon();
        case StatEnum::FavMap: return GetFavoriteMap();
        case StatEnum::FavMode: return GetFavoriteGameMode();
        // Every member of the enum has a case above, so only a number cast from outside it arrives
        // here.
        default:
            throw std::out_of_range("statEnum " + std::to_string(static_cast<int>(stat)) + " outside the enum");
    }
    return v;
}

}  // namespace kestrel
