#include "game/match/gungame/GGLevelsManager.h"

#include <array>

#include "game/combat/weapons/records/WeaponsHolder.h"

namespace kestrel {

namespace {

// The ladder names its rifles "riffle1".."riffle3"; the records are "rifle1".."rifle3", so the
// ladder is written with the records' ids.
constexpr std::array<std::string_view, GGLevelsManager::levelsCount> kLadder = {
    "smg1",    "smg2",    "smg3",    "smg4",    "smg5",    "rifle1",  "rifle2", "rifle3",
    "sniper1", "sniper2", "sniper3", "pistol1", "pistol2", "pistol3", "pistol4"};

}  // namespace

int GGLevelsManager::GetLevelByKills(int kills) { return kills / kKillsPerLevel + 1; }

std::string_view GGLevelsManager::GetWeaponIdByLevel(int level) {
    if (level < 1 || level > levelsCount) return kLadder.back();
    return kLadder[static_cast<std::size_t>(level - 1)];
}

std::shared_ptr<WeaponInfo> GGLevelsManager::GetWeaponByLevel(int level) {
    return WeaponsHolder::GetWeaponById(GetWeaponIdByLevel(level));
}

int GGLevelsManager::GetGGWeaponIndexByLevel(int level) {
    if (level == 1) return 4;
    if (level >= 2 && level <= 11) return level + 3;
    if (level >= 12 && level <= 15) return level - 12;
    return 4;
}

}  // namespace kestrel
