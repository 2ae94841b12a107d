#pragma once

#include <optional>
#include <string_view>

namespace kestrel {

// The member names are stored in the day's task list and counter keys.
enum class DailyStreakTaskEnum : int {
    Make10Kills = 0,
    Make3Headshots = 1,
    WinClassicMode = 2,
    Win3Games = 3,
    PlayGameByCT = 4,
    PlayGameByT = 5,
    Buy5Weapons = 6,
    Make200Shots = 7,
    PlantBomb2Times = 8,
    DefuseBomb2Times = 9,
};

std::string_view DailyStreakTaskName(DailyStreakTaskEnum task);
std::optional<DailyStreakTaskEnum> ParseDailyStreakTask(std::string_view name);

}  // namespace kestrel
