#pragma once

#include <memory>
#include <string_view>

namespace kestrel {

class WeaponInfo;

// The weapon ladder of the gun game: 15 levels, three kills each.
class GGLevelsManager {
public:
    static constexpr int levelsCount = 15;
    static constexpr int kKillsPerLevel = 3;

    // kills / 3 + 1: 45 kills give level 16, past the last weapon.
    static int GetLevelByKills(int kills);
    // The ladder's weapon id of a level; any value outside 1..15 gives the last rung.
    static std::string_view GetWeaponIdByLevel(int level);
    // The record of the level's weapon; none when the catalogue lacks it.
    static std::shared_ptr<WeaponInfo> GetWeaponByLevel(int level);
    // Position of the level's weapon in the ladder weapons ordered pistols 1-4, smgs 1-5,
    // rifles 1-3, snipers 1-3 (the order of a bot's inventory).
    static int GetGGWeaponIndexByLevel(int level);
};

}  // namespace kestrel
