#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/EngineService.h"
#include "rooms/client/SceneSync.h"

namespace kestrel::rooms {
struct RoomPlayer;
class Table;
}  // namespace kestrel::rooms

namespace kestrel::engine {
class Engine;
}

namespace kestrel {

struct GameInfo;

// The game's side of the room's scene loads: when the master launches the match (or the room
// client follows the master's load), GameInfo is set from the room and the scene is loaded
// behind the loading overlay as the play menu would; after the new scene's first frame the room
// client is told, so the events it held meanwhile reach the objects that scene made.
class RoomSceneFollower final : public engine::EngineService, public rooms::SceneLoader {
public:
    // Installs it on ConnectionManager's room client (which must exist); the engine's when it has one.
    static RoomSceneFollower& Install(engine::Engine& engine);

    // An online match on the room's map and mode, on the local player's side ("plrteam"; the
    // side chosen before when the room has none). The scene asked for decides the map when the
    // room's "map" names another; a map is played in its own mode whatever "gm" says. False,
    // changing nothing, when the scene is no map to play (a master may send any index).
    static bool FillGameInfo(const rooms::Table& roomProperties, const rooms::RoomPlayer* local, std::int32_t sceneIndex,
                             GameInfo& info);

    void LoadScene(std::int32_t sceneIndex) override;
    void SceneLoaded(int buildIndex) override;
    void EndOfFrame() override;

private:
    std::optional<std::int32_t> loading;     // asked for, not yet built
    std::optional<int> builtAtFrame;         // built; its first frame not yet over
};

}  // namespace kestrel
