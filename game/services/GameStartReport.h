#pragma once

#include "game/catalogue/GameMode.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/Team.h"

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
