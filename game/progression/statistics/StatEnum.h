#pragma once

#include <string_view>

namespace kestrel {

// The member names are part of the stored keys: never rename one.
enum class StatEnum : int {
    Kills = 0,
    Deaths = 1,
    KD = 2,
    KD_Chart = 3,
    Wins = 4,
    Loses = 5,
    WinLose = 6,
    Headshots = 7,
    TeamCt = 8,
    TeamT = 9,
    CT_T = 10,
    WeaponBought = 11,
    FavWeapon = 12,
    MapFinished = 13,
    FavMap = 14,
    ModeFinished = 15,
    FavMode = 16,
    Shots = 17,
    Plants = 18,
    Defuses = 19,
    Challenges = 20,
    OfflineGameFinished = 21,
    OnlineGameFinished = 22,
    OnlineOffline = 23,
    FirstGameDate = 24,
    DaysInGame = 25,
    GamesFinished = 26,
};

// The member's name; a value outside the enum throws std::out_of_range ("statEnum").
std::string_view StatEnumName(StatEnum stat);

}  // namespace kestrel
