/*
 * Runs several online clients in one process against a loopback room service. Start brings up the
 * service, Join adds a client and takes it through lobby, room and side, and LoadMatch puts all of
 * them in the map's scene. Game calls that depend on the current engine go through Client::In.
 * Waiting is done by stepping all the clients, so those already in the room keep handling its
 * messages while another joins.
 */
#include "tests/support/OnlineClients.h"

#include <thread>

#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/match/RoundManagerSpawner.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/connection/ConnectionStateManager.h"
#include "game/multiplayer/players/MpPlayersManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"

namespace kestrel::test {

MpPlayersManager* OnlineClients::Client::Roster() const {
    return In([&] { return engine->FindObjectOfType<MpPlayersManager>(); });
}

int OnlineClients::Client::Actor() const { return manager->Client().LocalActor(); }

bool OnlineClients::Start(std::string& error) { return service.Start(error); }

OnlineClients::~OnlineClients() {
    // Each engine ends with its own store current.
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        (*it)->engine.reset();
        (*it)->store.reset();
    }
    service.Stop();
}

OnlineClients::Client& OnlineClients::Join(const std::string& nickname, Team team, const std::filesystem::path& navCache) {
    auto client = std::make_unique<Client>();
    client->nickname = nickname;
    client->engine = std::make_unique<engine::Engine>();
    client->dataDir = std::make_unique<TempDir>();
    // Stays valid after the move into the vector, since the Client itself lives on the heap and
    // only its owner moves.
    Client& c = *client;
    clients.push_back(std::move(client));
    // Taken after the push, so a size of 1 means this client is the one that makes the room.
    const bool first = clients.size() == 1;
    c.In([&] {
        MatchWorld::Install(*c.engine, navCache);
        // The empty factory leaves both online modes without rules, so rounds do not interfere
        // with bodies that the tests spawn.
        for (GameMode mode : {GameMode::Classic, GameMode::GunGame}) RoundManagerSpawner::RegisterRulesFactory(true, mode, {});
        c.store = engine::KeyValueStore::Open(*c.dataDir / "prefs.sqlite");
        PrefsManager::SetStore(c.store.get());
        PrefsManager::SaveNickname(nickname);
        c.manager = &ConnectionManager::Install(service.Settings());
        c.manager->Connect(true);
    });
    auto state = [&c](ConnectionState s) { return c.In([&] { return ConnectionStateManager::NowIs(s); }); };
    // On a time-out the client is returned outside the room but remains in `clients`.
    if (!StepUntil([&] { return state(ConnectionState::InLobby); })) return c;
    c.In([&] {
        GameInfo::Get().map = Map::Dust;
        if (first)
            c.manager->CreateRoom(Map::Dust);
        else
            c.manager->JoinRoom(clients.front()->manager->Client().RoomName());
    });
    StepUntil([&] { return c.manager->Client().InRoom(); });
    c.In([&] {
        Extensions::SetTeam(c.manager->Client(), *c.manager->Client().LocalPlayer(), team);
    });
    // Everyone sees everyone with a side.
    StepUntil([&] {
        // Compares every client with every client, itself included: 3 clients make 9 checks. One
        // missing player or unset side means another frame.
        for (const auto& other : clients)
            for (const auto& seen : clients) {
                const rooms::RoomPlayer* p = other->manager->Client().FindPlayer(seen->Actor());
                if (!p || Extensions::GetTeam(*p) == Team::Null) return false;
            }
        return true;
    });
    return c;
}

void OnlineClients::LoadMatch(Map map) {
    for (auto& c : clients) {
        c->In([&] {
            GameInfo& game = GameInfo::Get();
            game.isMp = true;
            game.gameMode = GameMode::Classic;
            game.map = map;
            // The side comes from the player's room properties, where Join put it, so GameInfo
            // agrees with what the others see.
            game.playerTeam = Extensions::GetTeam(*c->manager->Client().LocalPlayer());
            c->engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(map));
        });
    }
    for (int i = 0; i < 3; ++i) StepAll();
}

void OnlineClients::StepAll(float dt) {
    for (auto& c : clients) c->engine->Step(dt);
    // Game time is simulated but the network runs on real time, so without the pause the frames
    // could run out before a message arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool OnlineClients::StepUntil(const std::function<bool()>& done) {
    // The qualifier picks the free function; the bare name would find this member.
    return test::StepUntil([this] { StepAll(); }, done);
}

}  // namespace kestrel::test
