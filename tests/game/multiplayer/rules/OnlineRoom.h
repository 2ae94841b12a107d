#pragma once
// Several players of one room, each an engine of its own (its game context, store and
// ConnectionManager) in this process, against the room service on loopback; a fake online roster
// stands in for the real one and the test plays what the bodies would send.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/catalogue/GameMode.h"
#include "game/catalogue/Team.h"
#include "game/match/PlayersManager.h"
#include "game/match/RoundManager.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/players/IMpRosterEvents.h"
#include "rooms/client/RoomCallbacks.h"
#include "tests/game/multiplayer/LoopbackService.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {

// The roster's share of the room as the real one keeps it: a record per room player (made at the
// first spawn), the player properties copied in, leaves marked; and what the rules asked of it.
class FakeRoster : public PlayersManager, public IMpRosterEvents {
public:
    void Spawn() override;
    void SpawnCharacter(int actorId) override;
    void ClearSpawned() override { ++clears; }
    bool IsOnline() const override { return true; }
    void OnPlayerPropertiesUpdate(int actorNumber, const rooms::Table& changed) override;
    void OnPlayerLeftRoom(int actorNumber) override;

    std::shared_ptr<PlayerData> Record(int actorId) const { return GetPlayerData(actorId); }

    int spawns = 0;
    int respawns = 0;
    int clears = 0;
    // Game time of each Spawn.
    std::vector<float> spawnTimes;

private:
    void MakeRecords();
    // The own body is back: the dead flag goes false here and for the others.
    void Revive();
};

// What one client heard from the room: each room property change as "key=value", in order, with
// the client's remaining time read at that moment, and every refusal.
struct RoomJournal : rooms::RoomCallbacks {
    void OnRoomPropertiesUpdate(const rooms::Table& changed) override;
    void OnErrorInfo(const std::string& text) override { errors.push_back(text); }
    // How many changes of `key` carried a value other than 0 / false.
    int NonZeroChanges(const std::string& key) const;
    // The game time of the first change equal to `change`, or -1.
    float TimeOf(const std::string& change) const;
    // The remaining time this client last heard before `change`, or -1.
    int RemainingBefore(const std::string& change) const;
    std::vector<std::string> changes;
    std::vector<float> times;
    std::vector<std::string> errors;
};

struct RoomMember {
    std::string name;
    RoomJournal journal;
    TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::KeyValueStore> store;
    ConnectionManager* manager = nullptr;
    FakeRoster* roster = nullptr;
    // A plain pointer: a Ref reads only in its own engine, and the test reads across engines.
    RoundManager* rules = nullptr;
    // Not stepped while set: its messages wait, as for a slow device.
    bool frozen = false;

    rooms::RoomClient& Client() { return manager->Client(); }
    int Actor() { return Client().LocalActor(); }
    float Time() const;
    template <class T>
    T* Rules() {
        return dynamic_cast<T*>(rules);
    }
    // Runs `read` with this member's engine current, as the game reads from its own frame.
    template <class F>
    auto With(F&& read) {
        engine::Engine::Scope scope(*engine);
        return read();
    }
};

class OnlineRulesTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;
    // Game seconds per wall second at most: the service takes 20 property writes a second from a
    // client, and the master's clock writes one every game second.
    static constexpr double kPace = 12;

    void SetUp() override;
    void TearDown() override;

    // A connected player; the first creates the room, the others join it.
    RoomMember& Join(const std::string& name, Team team, GameMode mode);
    // A player connected but not in the room.
    RoomMember& Connect(const std::string& name, GameMode mode);
    // Into the room the first member made.
    void EnterRoom(RoomMember& member);
    // Every member's roster and rules object, the master's last, as a map scene would hold them.
    template <class Rules>
    void StartMatch() {
        for (auto it = members.rbegin(); it != members.rend(); ++it) AddMatchObjects<Rules>(**it);
    }
    template <class Rules>
    void AddMatchObjects(RoomMember& member) {
        engine::Engine::Scope scope(*member.engine);
        member.roster = engine::GameObject::Create("GameManager")->AddComponent<FakeRoster>();
        member.rules = engine::GameObject::Create("RoundManagerSpawner")->AddComponent<Rules>();
    }

    // One frame of every member not frozen, then a moment for the network.
    void Step();
    // Steps until `done`, at most `gameSeconds` of game time (and a bounded wall time).
    bool RunUntil(const std::function<bool()>& done, float gameSeconds = 30);
    void RunFor(float gameSeconds);

    // What the victim's client does at a death: the call, then its own counters and the killer's.
    void ReportDeath(RoomMember& victim, RoomMember* killer, bool headshot = false);

    LoopbackService service;
    std::string roomName;
    std::chrono::steady_clock::time_point paceStart;
    double gameTime = 0;
    std::vector<std::unique_ptr<RoomMember>> members;
};

}  // namespace kestrel::test
