// The match scenes of a room with ConnectionManager and the scene follower installed as
// `kestrel --online` does, against the room service and chat of kestrel-server on loopback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/ui/text/Text.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/RoundManager.h"
#include "game/match/RoundManagerSpawner.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/menu/room/ConnectionMenuRoom.h"
#include "game/menu/room/MenuRoomService.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/connection/ConnectionStateManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "game/multiplayer/scene/OnlineMatchEnd.h"
#include "game/multiplayer/scene/RoomSceneFollower.h"
#include "rooms/client/RoomClient.h"
#include "tests/game/menu/MenuSceneFixture.h"
#include "tests/game/multiplayer/LoopbackService.h"

namespace kestrel {
namespace {

TEST(RoomSceneFollowerTest, GameInfoComesFromTheRoomAndTheSceneAskedFor) {
    struct Case {
        const char* map;
        std::int32_t mode;
        Team team;  // the local player's "plrteam"; Null: none written
        Map scene;  // the scene the master loads
        Map wantMap;
        GameMode wantMode;
        Team wantTeam;
    };
    for (const Case& c : std::vector<Case>{
             {"dust", 0, Team::T, Map::Dust, Map::Dust, GameMode::Classic, Team::T},
             {"overkill", 1, Team::CT, Map::Overkill, Map::Overkill, GameMode::GunGame, Team::CT},
             // The scene decides the map, and a map its mode; no side written keeps the one chosen.
             {"dust", 0, Team::Null, Map::Overkill, Map::Overkill, GameMode::GunGame, Team::T},
             {"overkill", 0, Team::CT, Map::Overkill, Map::Overkill, GameMode::GunGame, Team::CT},
         }) {
        SCOPED_TRACE(c.map);
        rooms::Table room;
        room.Set(MpConstants::roomPropMap, rooms::Value(MapsManager::GetMapId(MapsManager::GetMapById(c.map))));
        room.Set(MpConstants::roomPropGameMode, rooms::Value(c.mode));
        rooms::RoomPlayer local;
        rooms::Table own;
        if (c.team != Team::Null) own.Set(MpConstants::playerPropTeam, rooms::Value(static_cast<std::int32_t>(c.team)));
        local.properties.Reset(own);
        GameInfo info;
        info.playerTeam = Team::T;
        EXPECT_TRUE(RoomSceneFollower::FillGameInfo(room, &local, MapsManager::GetSceneIndexOfMap(c.scene), info));
        EXPECT_TRUE(info.isMp);
        EXPECT_EQ(info.map, c.wantMap);
        EXPECT_EQ(info.gameMode, c.wantMode);
        EXPECT_EQ(info.playerTeam, c.wantTeam);
    }
}

TEST(RoomSceneFollowerTest, AMenuSceneIsNoMatch) {
    rooms::Table room;
    room.Set(MpConstants::roomPropMap, rooms::Value(MapsManager::GetMapId(Map::Dust)));
    for (Map scene : {Map::Menu, Map::Result, Map::ShopMenu}) {
        GameInfo info;
        EXPECT_FALSE(RoomSceneFollower::FillGameInfo(room, nullptr, MapsManager::GetSceneIndexOfMap(scene), info));
        EXPECT_FALSE(info.isMp);
    }
    GameInfo info;
    EXPECT_FALSE(RoomSceneFollower::FillGameInfo(room, nullptr, 99, info));
}

class RoomSceneTest : public test::MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        std::string error;
        ASSERT_TRUE(service->Start(error)) << error;
        engine::Engine::Scope scope(*engine);
        manager = &ConnectionManager::Install(service->Settings());
        manager->GetGameObject()->AddComponent<ConnectionMenuRoom>();
        RoomSceneFollower::Install(*engine);
    }

    bool StepUntil(const std::function<bool()>& done) {
        return test::StepUntil([this] { StepFrames(1); }, done);
    }

    // Taps the menu into a new room of `map`, alone in it.
    void JoinARoomOf(Map map) {
        LoadMenu();
        Tap("MenuTapDetector");
        StepSeconds(0.7f);
        Tap("MultiButton");
        ASSERT_TRUE(StepUntil([] { return MenuStateManager::NowIs(MenuState::Maps); }));
        StepSeconds(0.7f);
        GameInfo::Get().map = map;
        manager->JoinRandomRoom(map);
        ASSERT_TRUE(StepUntil([this] {
            const rooms::RoomPlayer* local = manager->Client().LocalPlayer();
            return manager->Client().InRoom() && local && Extensions::IsReady(*local);
        }));
    }

    // As the room timer launches: the master loads the map for the room.
    void Launch(Map map) {
        engine::Engine::Scope scope(*engine);
        MenuRoomService::Find()->LoadSceneForAll(MapsManager::GetSceneIndexOfMap(map));
    }

    // Another player, a plain room client, connected to the same service.
    void ConnectOther() {
        other.SetNickname("Bo");
        rooms::ConnectSettings settings;
        settings.port = service->RoomPort();
        settings.appId = "kestrel";
        ASSERT_TRUE(other.Connect(settings));
        ASSERT_TRUE(test::StepUntil([this] { StepBoth(); }, [this] { return other.IsConnected(); }));
    }
    void StepBoth() {
        StepFrames(1);
        other.Service();
    }

    std::unique_ptr<test::LoopbackService> service = std::make_unique<test::LoopbackService>();
    ConnectionManager* manager = nullptr;
    rooms::RoomClient other;
};

TEST_F(RoomSceneTest, TheLaunchLoadsTheRoomsMapAndHoldsItsEventsUntilTheFirstFrameHasRun) {
    ASSERT_NO_FATAL_FAILURE(JoinARoomOf(Map::Dust));
    const Team team = Extensions::GetTeam(*manager->Client().LocalPlayer());
    GameInfo::Get().isMp = false;
    Launch(Map::Dust);
    const int dust = MapsManager::GetSceneIndexOfMap(Map::Dust);
    ASSERT_TRUE(StepUntil([this] { return manager->Client().HoldingForScene(); }));
    EXPECT_TRUE(GameInfo::Get().isMp);
    EXPECT_EQ(GameInfo::Get().map, Map::Dust);
    EXPECT_EQ(GameInfo::Get().gameMode, GameMode::Classic);
    EXPECT_EQ(GameInfo::Get().playerTeam, team);
    ASSERT_TRUE(StepUntil([&] { return engine->ActiveSceneBuildIndex() == dust; }));
    // Built, but its objects have not run a frame yet: the room's news waits for them.
    EXPECT_TRUE(manager->Client().HoldingForScene());
    StepFrames(1);
    EXPECT_FALSE(manager->Client().HoldingForScene());
    EXPECT_TRUE(manager->Client().InRoom());
}

// A master may load any index; one that is no map is left, not waited for.
TEST_F(RoomSceneTest, ALaunchOfASceneThatIsNoMapLeavesTheRoomForTheLobby) {
    ASSERT_NO_FATAL_FAILURE(JoinARoomOf(Map::Dust));
    Launch(Map::Result);
    ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InLobby); }));
    EXPECT_FALSE(manager->Client().HoldingForScene());
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0);
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Maps));
}

// Stands for the online rules: answers calls on the rules' scene identity from its creation on.
struct StandInOnlineRules : RoundManager, rooms::NetworkObject {
    StandInOnlineRules() : RoundManager(Kind::OnlineClassic) {}
    void Awake() override {
        Calls().Add("Ping", {}, [this](const rooms::CallContext&, const rooms::Array&) { ++pings; });
        ConnectionManager::get()->Client().RegisterSceneObject(MpConstants::rulesSceneNetId, *this);
    }
    void OnDestroy() override {
        if (ConnectionManager* manager = ConnectionManager::get())
            manager->Client().UnregisterSceneObject(MpConstants::rulesSceneNetId);
    }
    void OnSceneLoaded() override {}
    void StartGame() override {}
    void OnPlayerDeath(int, int, bool) override {}
    bool CheckEndGame() override { return false; }
    void OnGameEnd() override {}
    int pings = 0;
};

// A call sent as soon as the room's scene changed waits on the receiving client until the new
// scene has run its first frame, so it reaches the rules that scene made instead of nothing.
TEST_F(RoomSceneTest, ACallOnTheNewScenesRulesWaitsForThemAndReachesThemOnce) {
    RoundManagerSpawner::RegisterRulesFactory(
        true, GameMode::Classic, [](engine::GameObject& go) { go.AddComponent<StandInOnlineRules>(); });
    ASSERT_NO_FATAL_FAILURE(JoinARoomOf(Map::Dust));
    ASSERT_NO_FATAL_FAILURE(ConnectOther());
    auto step = [this] { StepBoth(); };
    ASSERT_TRUE(other.JoinRoom(manager->Client().RoomName()));
    ASSERT_TRUE(test::StepUntil(step, [&] { return other.InRoom(); }));
    const std::int32_t lobbySeq = other.SceneSeq();
    Launch(Map::Dust);
    ASSERT_TRUE(test::StepUntil(step, [&] { return other.SceneSeq() != lobbySeq; }));
    ASSERT_TRUE(other.RaiseCall(MpConstants::rulesSceneNetId, "Ping", rooms::CallTarget::Others, {}));
    const int dust = MapsManager::GetSceneIndexOfMap(Map::Dust);
    ASSERT_TRUE(test::StepUntil(step, [&] {
        auto* rules = engine->FindObjectOfType<StandInOnlineRules>();
        return engine->ActiveSceneBuildIndex() == dust && rules && rules->pings > 0;
    }));
    StepSeconds(0.5f);
    EXPECT_EQ(engine->FindObjectOfType<StandInOnlineRules>()->pings, 1);
}

// The ways out of a match in a room: the room service goes, or the player leaves the room;
// and the service going while the map loads.
enum class RoomLoss { ServerGoes, PlayerLeaves, ServerGoesWhileLoading };

class RoomSceneEndTest : public RoomSceneTest, public ::testing::WithParamInterface<RoomLoss> {};

TEST_P(RoomSceneEndTest, AnOnlineMatchThatLosesItsRoomGoesToTheResultsWithWhatWasPlayed) {
    const bool serverGoes = GetParam() != RoomLoss::PlayerLeaves;
    // Stand-ins for the online roster and rules: the bots' match, so that records exist.
    GameManager::RegisterRosterFactory(true, [](engine::GameObject& go) { go.AddComponent<BotsPlayersManager>(); });
    RoundManagerSpawner::RegisterRulesFactory(true, GameMode::Classic,
                                              [](engine::GameObject& go) { go.AddComponent<BotsClassicRoundManager>(); });
    ASSERT_NO_FATAL_FAILURE(JoinARoomOf(Map::Dust));
    Launch(Map::Dust);
    const int results = MapsManager::GetSceneIndexOfMap(Map::Result);
    if (GetParam() == RoomLoss::ServerGoesWhileLoading) {
        ASSERT_TRUE(StepUntil([this] { return manager->Client().HoldingForScene(); }));
        service->Stop();
        ASSERT_TRUE(StepUntil([&] { return engine->ActiveSceneBuildIndex() == results; }));
        EXPECT_EQ(OnlineMatchEnd::Get().ending, "disconnected: while loading");
        return;
    }
    const int dust = MapsManager::GetSceneIndexOfMap(Map::Dust);
    ASSERT_TRUE(StepUntil([&] { return engine->ActiveSceneBuildIndex() == dust && !manager->Client().HoldingForScene(); }));
    StepSeconds(1);
    const PlayersManager* roster = PlayersManager::Get();
    ASSERT_NE(roster, nullptr);
    const auto records = roster->GetPlayersData();
    ASSERT_FALSE(records.empty());
    if (serverGoes) {
        service->Stop();
    } else {
        engine::Engine::Scope scope(*engine);
        manager->LeaveRoom();
    }
    ASSERT_TRUE(StepUntil([&] { return engine->ActiveSceneBuildIndex() == results; }));
    EXPECT_EQ(OnlineMatchEnd::Get().ending, serverGoes ? "disconnected: ServerShutdown" : "left");
    EXPECT_TRUE(GameInfo::Get().isMp);  // the results are the online ones
    EXPECT_EQ(GameResultsHolder::Get().playersDatas, records);
}

INSTANTIATE_TEST_SUITE_P(Losses, RoomSceneEndTest,
                         ::testing::Values(RoomLoss::ServerGoes, RoomLoss::PlayerLeaves, RoomLoss::ServerGoesWhileLoading));

struct RandomJoinEar : rooms::RoomCallbacks {
    void OnJoinRandomFailed(rooms::RoomRefusal, const std::string&) override { ++failed; }
    int failed = 0;
};

// Every timer runs on game time, so clients of two paces in one room would disagree on all of
// them: the creator lists its pace and a random join asks for its own.
TEST_F(RoomSceneTest, ARandomJoinFindsOnlyARoomOfItsPace) {
    ConnectionSettings fast = service->Settings();
    fast.timeScale = 4;
    ConnectionManager::Install(fast);
    ASSERT_NO_FATAL_FAILURE(JoinARoomOf(Map::Dust));
    ASSERT_NE(manager->Client().RoomProperties().Find(MpConstants::roomPropTimeScale), nullptr);
    EXPECT_EQ(*manager->Client().RoomProperties().Find(MpConstants::roomPropTimeScale), rooms::Value(4.f));

    RandomJoinEar ear;
    other.AddCallbackTarget(ear);
    ASSERT_NO_FATAL_FAILURE(ConnectOther());
    auto step = [this] { StepBoth(); };
    rooms::Table expected;
    expected.Set(MpConstants::roomPropMap, rooms::Value(MapsManager::GetMapId(Map::Dust)));
    expected.Set(MpConstants::roomPropTimeScale, rooms::Value(1.f));
    ASSERT_TRUE(other.JoinRandomRoom(expected));
    ASSERT_TRUE(test::StepUntil(step, [&] { return ear.failed == 1; }));
    EXPECT_FALSE(other.InRoom());
    expected.Set(MpConstants::roomPropTimeScale, rooms::Value(4.f));
    ASSERT_TRUE(other.JoinRandomRoom(expected));
    ASSERT_TRUE(test::StepUntil(step, [&] { return other.InRoom(); }));
    EXPECT_EQ(other.RoomName(), manager->Client().RoomName());
}

// After a lost connection the menu offers to reconnect, and the multiplayer button does it.
TEST_F(RoomSceneTest, TheMultiplayerButtonReconnectsAfterALostConnection) {
    LoadMenu();
    Tap("MenuTapDetector");
    StepSeconds(0.7f);
    Tap("MultiButton");
    ASSERT_TRUE(StepUntil([] { return MenuStateManager::NowIs(MenuState::Maps); }));
    service->Stop();
    ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::Disconnected); }));
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Main));
    // The room service is back (on other ports, as the test can have them).
    service = std::make_unique<test::LoopbackService>();
    std::string error;
    ASSERT_TRUE(service->Start(error)) << error;
    {
        engine::Engine::Scope scope(*engine);
        ConnectionManager::Install(service->Settings());
    }
    StepSeconds(0.7f);
    Tap("MenuTapDetector");
    StepSeconds(0.7f);
    auto* status = Util::GetChildWithName(Active("MultiButton"), "Line");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetComponent<engine::Text>()->GetText(), "Tap to reconnect");
    Tap("MultiButton");
    ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InLobby); }));
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Maps));
}

}  // namespace
}  // namespace kestrel
