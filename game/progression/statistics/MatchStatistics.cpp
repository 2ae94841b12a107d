/*
 * Adds one finished match to the statistics through a fixed run of IncreaseStat calls: the
 * player's own totals first, then one each for the result, team, online flag, match, map and mode.
 * Each call writes to the store at once, so an exception midway leaves the earlier counters
 * raised.
 */
#include "game/progression/statistics/MatchStatistics.h"

#include "game/catalogue/GameModesManager.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/progression/statistics/StatsManager.h"

namespace kestrel {

void MatchStatistics::Save(const PlayerData& player, bool won) {
    using S = StatEnum;
    const GameInfo& info = GameInfo::Get();
    StatsManager::IncreaseStat(S::Kills, player.kills);
    StatsManager::IncreaseStat(S::Deaths, player.deaths);
    StatsManager::IncreaseStat(S::Headshots, player.headshots);
    StatsManager::IncreaseStat(S::Shots, player.shots);
    StatsManager::IncreaseStat(S::Plants, player.plants);
    StatsManager::IncreaseStat(S::Defuses, player.defuses);
    // There is no third outcome: a match that was not won counts as lost.
    StatsManager::IncreaseStat(won ? S::Wins : S::Loses, 1);
    // Every team value other than CT counts as T.
    StatsManager::IncreaseStat(player.team == Team::CT ? S::TeamCt : S::TeamT, 1);
    StatsManager::IncreaseStat(info.isMp ? S::OnlineGameFinished : S::OfflineGameFinished, 1);
    StatsManager::IncreaseStat(S::GamesFinished, 1);
    StatsManager::IncreaseStat(S::MapFinished, 1, MapsManager::GetMapId(info.map));
    StatsManager::IncreaseStat(S::ModeFinished, 1, GameModesManager::GetModeId(info.gameMode));
}

}  // namespace kestrel
