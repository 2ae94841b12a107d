#pragma once

#include "game/foundation/GameMode.h"
#include "game/foundation/Map.h"
#include "game/foundation/Team.h"

namespace kestrel {

// The match about to be played or being played; set by the menus, read by every match part.
struct GameInfo {
    static inline Team playerTeam = Team::CT;
    static inline Map map = Map::Menu;
    static inline GameMode gameMode = GameMode::Classic;
    static inline bool isMp = false;
};

}  // namespace kestrel
