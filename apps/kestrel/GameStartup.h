#pragma once
// The game's side of start-up: content, scenes, the store, and a match asked for on the command
// line.

#include <cstdint>
#include <string>

#include "apps/kestrel/AppOptions.h"
#include "game/catalogue/GameMode.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/Team.h"

namespace kestrel::engine {
class Engine;
class KeyValueStore;
}  // namespace kestrel::engine

namespace kestrel::app {

struct MatchRequest {
    bool requested = false;
    Map map{};
    GameMode mode = GameMode::Classic;
    Team team = Team::CT;
};

// Checks --map, --mode and --team; false with a message for an unknown map or a mode the map is
// not played in.
bool ResolveMatchRequest(const AppOptions& options, MatchRequest& out, std::string& error);

// Gives the game its store, content and build list.
void InstallGame(engine::Engine& engine, engine::KeyValueStore& store, const AppOptions& options);

// Where an online client plays and at what pace.
struct OnlineEndpoint {
    std::string host;
    std::uint16_t roomPort = 0;
    std::uint16_t chatPort = 0;
    float timeScale = 1;  // rooms meet only clients of the same pace
};

// `--online`: the connection to the room service that the menu's multiplayer screens use, the
// room lobby's view of it, and the following of the room's scene loads.
void InstallOnline(engine::Engine& engine, const OnlineEndpoint& endpoint);

// Sets GameInfo and loads the map through the loading overlay and the scene stack, as the play
// menu does.
void StartMatch(const MatchRequest& match);

// `kestrel --check-content`: every map and record; the number of problems as the exit code.
int RunContentCheck(const std::string& dataDir);

}  // namespace kestrel::app
