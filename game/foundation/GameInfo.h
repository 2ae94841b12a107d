#pragma once

#include "game/catalogue/GameMode.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/Team.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

// The match about to be played or being played; set by the menus, read by every match part.
struct GameInfo {
    // This game's GameInfo.
    static GameInfo& Get() { return GameContext::Get().Part<GameInfo>(); }
    Team playerTeam = Team::CT;
    Map map = Map::Menu;
    GameMode gameMode = GameMode::Classic;
    bool isMp = false;
};

}  // namespace kestrel
