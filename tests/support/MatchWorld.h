#pragma once

#include <filesystem>

#include "game/catalogue/Map.h"
#include "game/catalogue/Team.h"

namespace kestrel::engine {
class Engine;
}

namespace kestrel::test {

// The headless world an offline match runs in, shared by the scene tests and the benchmarks:
// every service the match uses, the game's scene list, and the start of a classic or a gun-game
// match.
class MatchWorld {
public:
    static constexpr const char* kMap = "desert_2";

    // `navCache` holds the navigation meshes built for the maps. `drawn` gives a device that
    // reads the draw lists as a window's does (pictures and effects are made), drawing nothing.
    static void Install(engine::Engine& engine, const std::filesystem::path& navCache, bool drawn = false);
    // Loads the map's scene and steps until the first round runs and the bodies have had their
    // first frame.
    // Bots spawned from now on stand where they spawn: their brains are switched off.
    static void StandingBots(engine::Engine& engine);
    static void StartClassic(engine::Engine& engine, Team playerTeam, Map map = Map::Dust);
    // The same for the weapon ladder on one of its maps.
    static void StartGunGame(engine::Engine& engine, Team playerTeam, Map map = Map::Overkill);
};

}  // namespace kestrel::test
