/*
 * Maps a statistic to the text used in its store keys by indexing a table with the enum's number,
 * after a range check that catches integers cast to the enum.
 */
#include "game/progression/statistics/StatEnum.h"

#include <array>
#include <stdexcept>
#include <string>

namespace kestrel {

std::string_view StatEnumName(StatEnum stat) {
    // The order must follow the enum's values, since the number is the index: MapFinished is 13
    // and so takes the fourteenth name. A swapped pair would send two statistics to each other's
    // stored counters.
    static constexpr std::array<std::string_view, 27> kNames = {
        "Kills",        "Deaths",       "KD",           "KD_Chart",  "Wins",          "Loses",
        "WinLose",      "Headshots",    "TeamCt",       "TeamT",     "CT_T",          "WeaponBought",
        "FavWeapon",    "MapFinished",  "FavMap",       "ModeFinished", "FavMode",    "Shots",
        "Plants",       "Defuses",      "Challenges",   "OfflineGameFinished", "OnlineGameFinished",
        "OnlineOffline", "FirstGameDate", "DaysInGame", "GamesFinished"};
    const int index = static_cast<int>(stat);
    if (index < 0 || index >= int(kNames.size()))
        throw std::out_of_range("statEnum " + std::to_string(index) + " outside the enum");
    return kNames[index];
}

}  // namespace kestrel
