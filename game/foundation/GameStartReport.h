#pragma once

#include "game/foundation/GameMode.h"
#include "game/foundation/Map.h"
#include "game/foundation/Team.h"

namespace kestrel {

// What the rules object reports when a match starts ("Game/Start").
struct GameStartReport {
    GameMode gameMode = GameMode::Classic;
    int playersCount = 0;
    Map map = Map::Menu;
    Team team = Team::CT;
    bool multiplayer = false;
};

}  // namespace kestrel
