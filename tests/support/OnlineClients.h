#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/Team.h"
#include "tests/game/multiplayer/LoopbackService.h"
#include "tests/support/TempDir.h"

namespace kestrel {
class ConnectionManager;
class MpPlayersManager;
class Character;
}  // namespace kestrel

namespace kestrel::test {

// Whole game engines in one process, each with its own store and ConnectionManager, in one room
// of a loopback room service, each with the online match scene of a map loaded; the room's
// first member made the room.
class OnlineClients {
public:
    struct Client {
        std::unique_ptr<engine::Engine> engine;
        std::unique_ptr<TempDir> dataDir;
        std::unique_ptr<engine::KeyValueStore> store;
        ConnectionManager* manager = nullptr;
        std::string nickname;

        MpPlayersManager* Roster() const;
        int Actor() const;
        // Runs `f` with this client's engine current.
        template <class F>
        auto In(F&& f) const {
            engine::Engine::Scope scope(*engine);
            return f();
        }
    };

    // A fresh room service; false with `error` when it does not start.
    bool Start(std::string& error);
    ~OnlineClients();

    // A new client on `team` in the room (the first one makes it), its nickname given.
    Client& Join(const std::string& nickname, Team team, const std::filesystem::path& navCache);
    // Every client loads the map's scene of an online classic match. The scene has no rules: the
    // tests spawn and clear bodies themselves.
    void LoadMatch(Map map = Map::Dust);

    // One frame of every client in turn, then a millisecond for the network.
    void StepAll(float dt = 1.f / 60);
    // Steps until `done`, bounded in frames and in wall time.
    bool StepUntil(const std::function<bool()>& done);

    std::vector<std::unique_ptr<Client>> clients;
    LoopbackService service;
};

}  // namespace kestrel::test
