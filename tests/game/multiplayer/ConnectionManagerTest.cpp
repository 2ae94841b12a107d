// ConnectionManager in a game engine against the room service and chat of kestrel-server, each
// role on its own thread on free loopback ports; a plain room client plays the other player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/listeners/IOnConnectionStateChange.h"
#include "game/match/RoundManager.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/connection/ConnectionStateManager.h"
#include "game/multiplayer/listeners/IOnGetMessages.h"
#include "game/multiplayer/listeners/RoomEventListeners.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "rooms/protocol/Value.h"
#include "tests/game/multiplayer/LoopbackService.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using ::testing::ElementsAre;

// What the menu screens would hear.
struct MenuEar : engine::Behaviour, IOnConnectionStateChange, IOnJoinedRoom, IOnRoomPropertiesUpdate,
                 IOnPlayerPropertiesUpdate, IOnGetMessages {
    // Replaces the list instead of adding to it, because each call brings the whole conversation.
    void OnGetMessages(const std::vector<ChatMessage>& all) override { messages = all; }
    std::vector<ChatMessage> messages;
    // Keeps each state in order, so states that pass between two polls of a test are still
    // recorded.
    void OnConnectionStateChange(ConnectionState state) override { states.push_back(state); }
    void OnJoinedRoom() override { ++joined; }
    void OnRoomPropertiesUpdate() override { ++roomUpdates; }
    void OnPlayerPropertiesUpdate() override { ++playerUpdates; }
    std::vector<ConnectionState> states;
    int joined = 0;
    int roomUpdates = 0;
    int playerUpdates = 0;
};

// A match's rules object, only so that one exists in the scene.
struct StandInRules : RoundManager {
    // Gives the base class a kind, and the empty overrides below keep the object from running a
    // match.
    StandInRules() : RoundManager(Kind::OnlineClassic) {}
    void OnSceneLoaded() override {}
    void StartGame() override {}
    void OnPlayerDeath(int, int, bool) override {}
    bool CheckEndGame() override { return false; }
    void OnGameEnd() override {}
};

// The other player: the leaver's property changes and its departure, in arrival order.
struct OtherPlayer : rooms::RoomCallbacks {
    void OnPlayerPropertiesUpdate(const rooms::RoomPlayer& player, const rooms::Table& changed) override {
        // Looks the keys up in a fixed order, so an update that carries both is written as ready
        // first, then team, whatever the order in the table. Other keys leave no entry.
        for (const char* key : {MpConstants::playerPropReady, MpConstants::playerPropTeam})
            if (const rooms::Value* v = changed.Find(key)) {
                // Writes a bool as true or false and an int32 in decimal; a value of another type
                // becomes "?". Actor 1 becoming not ready reads "1 plrrdy=false".
                std::string value = v->As<bool>() ? (*v->As<bool>() ? "true" : "false")
                                    : v->As<std::int32_t>() ? std::to_string(*v->As<std::int32_t>())
                                                            : "?";
                journal.push_back(std::to_string(player.actor) + " " + key + "=" + value);
            }
    }
    // Goes into the same journal as the property changes, which is what lets a test check that
    // those came before the departure.
    void OnPlayerLeftRoom(const rooms::RoomPlayer& player) override { journal.push_back(std::to_string(player.actor) + " left"); }
    std::vector<std::string> journal;
};

// What the service sent back, as every callback target hears it.
struct Echoes : rooms::RoomCallbacks {
    // Registered on the room client directly, so it counts updates whether or not the menu is told
    // of them.
    void OnRoomPropertiesUpdate(const rooms::Table&) override { ++room; }
    void OnPlayerPropertiesUpdate(const rooms::RoomPlayer&, const rooms::Table&) override { ++player; }
    int room = 0;
    int player = 0;
};

class ConnectionManagerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string error;
        // The service has to run before the manager is installed, since the settings passed on
        // come from it.
        ASSERT_TRUE(service.Start(error)) << error;
        // Creating objects takes no engine argument, so the scope sets which engine they belong
        // to.
        engine::Engine::Scope scope(*engine);
        manager = &ConnectionManager::Install(service.Settings());
        ear = engine::GameObject::Create("Ear")->AddComponent<MenuEar>();
    }

    // Frames of the game (which service its client), the other player serviced between them.
    bool StepUntil(const std::function<bool()>& done) {
        // One game frame, then one service of the other client, until the condition holds. Both
        // clients run on the test's thread, so neither moves on unless this loop is turning.
        return test::StepUntil(
            [this] {
                StepFrames(1);
                other.Service();
            },
            done);
    }

    void ConnectToLobby() {
        manager->Connect(true);
        ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InLobby); }));
    }

    void InRoomFor(Map map) {
        ConnectToLobby();
        // The chosen map is set in the shared game info as well as passed to the join, as the menu
        // would have done before joining.
        GameInfo::Get().map = map;
        manager->JoinRandomRoom(map);
        ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InRoom); }));
    }

    // Needs the game to be in a room already, because the other player joins by that room's name.
    void OtherJoins() {
        rooms::ConnectSettings settings;
        settings.port = service.RoomPort();
        settings.appId = "kestrel";
        // Registered before connecting, so that no callback from the join onwards is missed.
        other.AddCallbackTarget(otherEar);
        other.SetNickname("Bo");
        ASSERT_TRUE(other.Connect(settings));
        ASSERT_TRUE(StepUntil([&] { return other.IsConnected(); }));
        ASSERT_TRUE(other.JoinRoom(manager->Client().RoomName()));
        // Waits until both sides have seen the join; a test may then count on two players in the
        // manager's view.
        ASSERT_TRUE(StepUntil([&] { return other.InRoom() && manager->Client().PlayerCount() == 2; }));
    }

    test::LoopbackService service;
    ConnectionManager* manager = nullptr;
    MenuEar* ear = nullptr;
    rooms::RoomClient other;
    OtherPlayer otherEar;
};

TEST_F(ConnectionManagerTest, ConnectingGoesThroughConnectedToTheLobby) {
    ConnectToLobby();
    // The match is exact, so an extra or repeated state fails it. InitialConnecting comes from
    // Connect(true); a Connect(false) begins with Connecting instead.
    EXPECT_THAT(ear->states, ElementsAre(ConnectionState::InitialConnecting, ConnectionState::Connected,
                                         ConnectionState::Connecting, ConnectionState::InLobby));
}

TEST_F(ConnectionManagerTest, ARandomJoinForAMapWithNoRoomCreatesANumberedRoomOfThatMap) {
    InRoomFor(Map::Dust);
    const rooms::Table& props = manager->Client().RoomProperties();
    EXPECT_EQ(Extensions::GetMap(props), Map::Dust);
    EXPECT_EQ(Extensions::GetGameMode(props), MapsManager::GetMapGameMode(Map::Dust));
    // As gives a pointer that is null when the value has another type, which the next check
    // catches before it is read.
    const std::string* name = props.Find(MpConstants::roomPropName)->As<std::string>();
    ASSERT_TRUE(name);
    EXPECT_TRUE(std::regex_match(*name, std::regex("Room#[0-9]{4}"))) << *name;
    EXPECT_EQ(manager->Client().MaxPlayers(), 10);
    // The player who creates the room is also its master.
    EXPECT_TRUE(manager->Client().IsMasterClient());
    // The search that found no room and the creation after it count as one join for the menu.
    EXPECT_EQ(ear->joined, 1);
}

TEST_F(ConnectionManagerTest, TheChatChannelIsTheRoomsNameAndLeavingDropsIt) {
    InRoomFor(Map::Dust);
    const std::string room = manager->Client().RoomName();
    // The chat channel opens some time after the room is entered, so it needs a wait of its own.
    ASSERT_TRUE(StepUntil([&] { return manager->Chat()->Channel(room) != nullptr; }));
    // The manager's own list of channels and the chat client's channel are two records, and both
    // are checked here and again after leaving.
    EXPECT_THAT(manager->ChatChannels(), ElementsAre(room));
    EXPECT_EQ(manager->Chat()->Channel(room)->messageLimit, ConnectionManager::kChatMessageLimit);
    manager->LeaveRoom();
    ASSERT_TRUE(StepUntil([&] { return manager->Chat()->Channel(room) == nullptr; }));
    EXPECT_TRUE(manager->ChatChannels().empty());
}

TEST_F(ConnectionManagerTest, LeavingWritesNotReadyAndNoTeamBeforeGoingAndReturnsToTheLobbyByItself) {
    InRoomFor(Map::Dust);
    OtherJoins();
    const rooms::RoomPlayer* local = manager->Client().LocalPlayer();
    Extensions::SetTeam(manager->Client(), *local, Team::T);
    Extensions::SetReady(manager->Client(), *local, true);
    // Waits until both writes have reached the other player and then clears the journal, so that
    // what follows comes from the leaving alone.
    ASSERT_TRUE(StepUntil([&] { return otherEar.journal.size() == 2; }));
    otherEar.journal.clear();
    ear->states.clear();

    manager->LeaveRoom();
    manager->LeaveRoom();  // a second leave on the way does nothing
    ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InLobby); }));
    ASSERT_TRUE(StepUntil([&] { return otherEar.journal.size() == 3; }));
    // The two resets must reach the other player before the departure does. Exactly three entries
    // also shows that the second LeaveRoom wrote nothing more.
    EXPECT_THAT(otherEar.journal, ElementsAre("1 plrrdy=false", "1 plrteam=2", "1 left"));
    // The test makes no Connect call here: leaving drops the connection, and the manager connects
    // again and enters the lobby on its own.
    EXPECT_THAT(ear->states, ElementsAre(ConnectionState::LeavingRoom, ConnectionState::Disconnected,
                                         ConnectionState::Connected, ConnectionState::Connecting,
                                         ConnectionState::InLobby));
}

TEST_F(ConnectionManagerTest, PropertyChangesReachTheMenuOnlyWhileNoRulesObjectExists) {
    InRoomFor(Map::Dust);
    engine::GameObject* rules = nullptr;
    {
        engine::Engine::Scope scope(*engine);
        rules = engine::GameObject::Create("Rules");
        rules->AddComponent<StandInRules>();
    }
    Echoes echoes;
    manager->Client().AddCallbackTarget(echoes);
    // Joining the room has already raised these counts, so they start again from zero.
    ear->roomUpdates = ear->playerUpdates = 0;
    Extensions::SetRemainingTime(manager->Client(), 45);
    Extensions::SetDead(manager->Client(), *manager->Client().LocalPlayer(), true);
    // Waiting for the echoes shows that the updates did come back from the service. The zeros
    // checked next therefore mean the menu was not told, rather than that the updates were still
    // on their way.
    ASSERT_TRUE(StepUntil([&] { return echoes.room == 1 && echoes.player == 1; }));
    EXPECT_EQ(ear->roomUpdates, 0);
    EXPECT_EQ(ear->playerUpdates, 0);

    {
        engine::Engine::Scope scope(*engine);
        engine::Destroy(rules);
    }
    // Lets a frame pass, so the destroyed rules object is gone before the next changes are made.
    StepFrames(1);
    Extensions::SetDead(manager->Client(), *manager->Client().LocalPlayer(), false);
    Extensions::SetRemainingTime(manager->Client(), 44);
    // The echo counts run on from the first half, so 2 means one new update of each sort. The
    // menu's counts reach just 1, which also shows that the earlier updates were not held back and
    // delivered late.
    ASSERT_TRUE(StepUntil([&] { return echoes.room == 2 && echoes.player == 2; }));
    EXPECT_EQ(ear->roomUpdates, 1);
    EXPECT_EQ(ear->playerUpdates, 1);
    // The echoes object is local to this test while the client outlives it, so it must be taken
    // off the client before it goes out of scope.
    manager->Client().RemoveCallbackTarget(echoes);
}

TEST_F(ConnectionManagerTest, AFailedJoinByNameGoesBackToTheMapsInTheLobby) {
    ConnectToLobby();
    // Puts the menu on the room screen by hand, so that the step back to the maps is a visible
    // change.
    MenuStateManager::UpdateState(MenuState::Room);
    manager->JoinRoom("r404");
    ASSERT_TRUE(StepUntil([] { return MenuStateManager::NowIs(MenuState::Maps); }));
    // The refused join costs neither the connection nor the place in the lobby.
    EXPECT_TRUE(ConnectionStateManager::NowIs(ConnectionState::InLobby));
    // The lobby still answers: a random join from here creates a room.
    GameInfo::Get().map = Map::Dust;
    manager->JoinRandomRoom(Map::Dust);
    ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InRoom); }));
}

TEST_F(ConnectionManagerTest, ALostServiceSendsTheMenuHomeAndAReconnectReachesTheNewOne) {
    InRoomFor(Map::Dust);
    MenuStateManager::UpdateState(MenuState::Room);
    service.Stop();
    ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::Disconnected); }));
    // Losing the service sends the menu to Main, unlike a failed join, which leads to Maps.
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Main));
    EXPECT_FALSE(manager->Client().InRoom());

    test::LoopbackService next;
    std::string error;
    ASSERT_TRUE(next.Start(error)) << error;
    // A second Install passes on the new service's settings. The test goes on using the earlier
    // manager pointer, so the manager has to stay the same object.
    ConnectionManager::Install(next.Settings());
    // Cleared so that the first recorded state is the one from the reconnect.
    ear->states.clear();
    manager->Connect(false);
    ASSERT_TRUE(StepUntil([] { return ConnectionStateManager::NowIs(ConnectionState::InLobby); }));
    EXPECT_EQ(ear->states.front(), ConnectionState::Connecting);
}

TEST_F(ConnectionManagerTest, AMessageSentToTheRoomComesBackToEveryListenerAsTheWholeList) {
    InRoomFor(Map::Dust);
    // The room's channel and a connected chat come first; the subscription itself is awaited a few
    // lines on, before anything is sent.
    ASSERT_TRUE(StepUntil([&] { return manager->GetChannel(ChannelType::Room) && manager->Chat()->State() == rooms::ChatState::Connected; }));
    // The player has no team yet, so there is no channel for the CT side.
    EXPECT_EQ(manager->GetChannel(ChannelType::CT), nullptr);
    ASSERT_TRUE(StepUntil([&] { return manager->Chat()->Channel(manager->Client().RoomName()) != nullptr; }));
    // The dates are 1000 seconds apart and the later message is sent first, so the order checked
    // below can come from the dates alone and not from the sending.
    const std::int64_t later = ChatMessage::DateBinaryFromUnixMillis(2'000'000);
    const std::int64_t earlier = ChatMessage::DateBinaryFromUnixMillis(1'000'000);
    manager->SendMessageToChat(ChannelType::Room, {1, "second", later});
    manager->SendMessageToChat(ChannelType::Room, {1, "first", earlier});
    ASSERT_TRUE(StepUntil([&] { return ear->messages.size() == 2; }));
    EXPECT_EQ(ear->messages[0].message, "first");
    // The date comes back bit for bit, with no rounding on the way through the chat.
    EXPECT_EQ(ear->messages[0].dateBinary, earlier);
    EXPECT_EQ(ear->messages[1].message, "second");
}

// A freshly created room has none of these keys, so each getter falls back to its own default: a
// number such as 120 or 30, a rank or level of 1, or the "none" value of its enum.
TEST_F(ConnectionManagerTest, AbsentKeysReadAsTheirDefaults) {
    InRoomFor(Map::Dust);
    const rooms::RoomPlayer& local = *manager->Client().LocalPlayer();
    EXPECT_EQ(Extensions::GetRemainingTime(manager->Client()), 120);
    EXPECT_EQ(Extensions::GetLobbyTimer(manager->Client()), 30);
    EXPECT_EQ(Extensions::GetRankNumber(local), 1);
    EXPECT_EQ(Extensions::GetGGLevel(local), 1);
    EXPECT_EQ(Extensions::GetTeam(local), Team::Null);
    EXPECT_EQ(Extensions::GetBombPlant(manager->Client()), Plant::None);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST_F(ConnectionManagerTest, WinsOfAnySideButCTGoToTheTWinsKey) {
    InRoomFor(Map::Dust);
    rooms::RoomClient& client = manager->Client();
    Extensions::SetTeamWinsCount(client, Team::T, 2);
    // Null shares the key with T, so this 3 replaces the 2 written just before. The CT count has
    // its own key and is not affected.
    Extensions::SetTeamWinsCount(client, Team::Null, 3);
    Extensions::SetTeamWinsCount(client, Team::CT, 1);
    // Read right after the writes without a wait, so the client's own copy of the properties must
    // change at once and not when the service answers.
    EXPECT_EQ(*client.RoomProperties().Find(MpConstants::roomPropTWinsCount), rooms::Value(3));
    EXPECT_EQ(*client.RoomProperties().Find(MpConstants::roomPropCTWinsCount), rooms::Value(1));
    EXPECT_EQ(Extensions::GetTeamWinsCount(client, Team::T), 3);
}

TEST(ExtensionsTest, TheMapOfARoomIsMenuUnlessItsValueNamesAMap) {
    struct Case {
        const char* what;
        rooms::Value value;
        Map expected;
    };
    // One value names a map; the others are a string of no map, a value of the wrong type and an
    // explicit null. Each of those must read as Menu instead of failing.
    const Case cases[] = {
        {"a map's id", rooms::Value(MapsManager::GetMapId(Map::Dust)), Map::Dust},
        {"an id of no map", rooms::Value("nowhere"), Map::Menu},
        {"a number", rooms::Value(std::int32_t{4}), Map::Menu},
        {"null", rooms::Value(nullptr), Map::Menu},
    };
    for (const Case& c : cases) {
        rooms::Table props;
        props.Set(MpConstants::roomPropMap, c.value);
        EXPECT_EQ(Extensions::GetMap(props), c.expected) << c.what;
    }
    // A table without the key gives the same answer as one with an unusable value.
    EXPECT_EQ(Extensions::GetMap(rooms::Table{}), Map::Menu);
}

TEST(ExtensionsTest, AGameModeNumberThatNamesNoModeReadsAsClassic) {
    // Covers a negative number, the one just after GunGame's 1, and one far beyond.
    for (std::int32_t number : {-1, 2, 99}) {
        rooms::Table props;
        props.Set(MpConstants::roomPropGameMode, rooms::Value(number));
        EXPECT_EQ(Extensions::GetGameMode(props), GameMode::Classic) << number;
    }
    rooms::Table gunGame;
    gunGame.Set(MpConstants::roomPropGameMode, rooms::Value(std::int32_t{1}));
    EXPECT_EQ(Extensions::GetGameMode(gunGame), GameMode::GunGame);
}

TEST(ChatMessageTest, TravelsAsCompactJsonWithAnExactUtcDate) {
    ChatMessage message{3, "gg \"wp\"", ChatMessage::DateBinaryFromUnixMillis(0)};
    // Unix time 0 is 621355968000000000 ticks of 100 ns after the year 1. Adding 2^62, which marks
    // UTC in .NET's binary dates, gives 5233041986427387904. The value is past 2^53, so a reader
    // that goes through a double would lose digits.
    EXPECT_EQ(message.ConvertToString(), R"({"actorId":3,"message":"gg \"wp\"","dateBinary":5233041986427387904})");
    auto back = ChatMessage::ParseFromString(message.ConvertToString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dateBinary, message.dateBinary);
    EXPECT_EQ(back->UnixMillis(), 0);
    // Text that is not JSON and JSON with a field of the wrong type both give an empty result
    // instead of a half-filled message.
    EXPECT_FALSE(ChatMessage::ParseFromString("not json"));
    EXPECT_FALSE(ChatMessage::ParseFromString(R"({"actorId":"x"})"));
}

TEST(ConnectionManagerNames, ARoomsDisplayNameIsRoomHashAndItsNumber) {
    EXPECT_EQ(ConnectionManager::RoomDisplayName(1000), "Room#1000");
    rooms::CreateRoomOptions options = ConnectionManager::RoomOptions(Map::Dust, "Room#1234", "Ana");
    EXPECT_EQ(options.maxPlayers, 10);
    // These are the keys the lobby is given. The creator's name under "crtr" is among the four
    // room properties but not among them.
    EXPECT_THAT(options.lobbyKeys, ElementsAre("name", "gm", "map"));
    EXPECT_EQ(*options.properties.Find("crtr"), rooms::Value("Ana"));
    EXPECT_EQ(options.properties.Size(), 4u);
}

}  // namespace
}  // namespace kestrel
