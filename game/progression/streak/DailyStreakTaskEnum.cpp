/*
 * Converts daily tasks to their stored names and back through one shared table, so that a name
 * written to the store parses to the same task.
 */
#include "game/progression/streak/DailyStreakTaskEnum.h"

#include <array>
#include <stdexcept>
#include <string>

namespace kestrel {

namespace {
// Positions must equal the enum's values, since both directions use the index: "Buy5Weapons"
// stands at 6.
constexpr std::array<std::string_view, 10> kNames = {
    "Make10Kills", "Make3Headshots", "WinClassicMode", "Win3Games",       "PlayGameByCT",
    "PlayGameByT", "Buy5Weapons",    "Make200Shots",   "PlantBomb2Times", "DefuseBomb2Times"};
}

std::string_view DailyStreakTaskName(DailyStreakTaskEnum task) {
    const int index = static_cast<int>(task);
    if (index < 0 || index >= int(kNames.size()))
        throw std::out_of_range("taskEnum " + std::to_string(index) + " outside the enum");
    return kNames[index];
}

// Needs an exact match, including case and spaces; an empty or unknown name gives nullopt instead
// of throwing, so the caller can handle damaged text.
std::optional<DailyStreakTaskEnum> ParseDailyStreakTask(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<DailyStreakTaskEnum>(i);
    return std::nullopt;
}

}  // namespace kestrel
