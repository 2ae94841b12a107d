// Two room clients against the real room host on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "ClientRecorder.h"
#include "FakeRoomServer.h"
#include "rooms/host/RoomHost.h"

namespace kestrel::rooms::test {
namespace {

using ::testing::ElementsAre;

constexpr std::int32_t kSounds = 2;  // a scene identity
constexpr std::int32_t kRules = 1;   // a scene identity

// Registers its handler under the declared argument types, and the handler dereferences a[0] as a
// string on the strength of that. The lambda captures this, so the object has to stay where it was
// built.
struct Sounds : NetworkObject {
    std::vector<std::string> heard;
    Sounds() {
        Calls().Add("RPC_MakeSound", {ValueType::String, ValueType::Vec3, ValueType::Float},
                    [this](const CallContext& c, const Array& a) { heard.push_back(*a[0].As<std::string>() + " from " + std::to_string(c.sender)); });
    }
};

// The rules object of a map scene: what reached it, in order, into a journal it shares.
struct Rules : NetworkObject {
    // Null means that calls are accepted but leave no trace.
    std::vector<std::string>* journal = nullptr;
    Rules() {
        // The captured pointer refers to a string literal, so it stays valid after the loop ends.
        for (const char* method : {"StartGame", "OnGameEnd"})
            Calls().Add(method, {}, [this, method](const CallContext& c, const Array&) {
                if (journal) journal->push_back(std::string(method) + " from " + std::to_string(c.sender));
            });
    }
};

// Notes the request and loads nothing. The client therefore goes on holding until the test itself
// calls ReportSceneStarted.
struct Loader : SceneLoader {
    std::vector<std::int32_t> asked;
    void LoadScene(std::int32_t sceneIndex) override { asked.push_back(sceneIndex); }
};

// Runs the host and two clients on the test's own thread. The clients are told apart by index: 0
// is "Ana" and 1 is "Bo", each with its own recorder and sounds object.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ServerConfig config;
        config.transport = FastTransport();
        host = RoomHost::Create(config, "kestrel", error);
        ASSERT_TRUE(host) << error;
        for (int i = 0; i < 2; ++i) {
            clients[i].AddCallbackTarget(recorders[i]);
            clients[i].SetLogSink(&recorders[i]);
            clients[i].SetNickname(i == 0 ? "Ana" : "Bo");
            // Registered before connecting, so calls to this identity find an object from the
            // first moment in the room.
            ASSERT_TRUE(clients[i].RegisterSceneObject(kSounds, sounds[i]));
        }
    }

    // Services the host first and then both clients, until done holds or 3000 rounds or 5 seconds
    // are used up. The host's Service(1) comes before the clients', so an answer may take several
    // rounds.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int round = 0; round < 3000 && std::chrono::steady_clock::now() < deadline; ++round) {
            if (done()) return true;
            host->Service(1);
            for (RoomClient& client : clients) client.Service();
        }
        return done();
    }

    ConnectSettings Settings() const {
        ConnectSettings settings;
        // The port is read back from the running host, since the fixture does not choose one.
        settings.port = host->Port();
        settings.appId = "kestrel";
        return settings;
    }

    // The order fixes the actor numbers the tests rely on: client 0 creates the room and becomes
    // actor 1 and master, client 1 joins as actor 2.
    void BothInOneRoom() {
        for (RoomClient& client : clients) ASSERT_TRUE(client.Connect(Settings()));
        ASSERT_TRUE(PumpUntil([&] { return clients[0].IsConnected() && clients[1].IsConnected(); }));
        ASSERT_TRUE(clients[0].CreateRoom({}));
        ASSERT_TRUE(PumpUntil([&] { return clients[0].InRoom(); }));
        ASSERT_TRUE(clients[1].JoinRoom(clients[0].RoomName()));
        // Waits for both views. Client 1 can be in the room before client 0 has heard of it, and a
        // test starting in between would see a late OnPlayerEnteredRoom.
        ASSERT_TRUE(PumpUntil([&] { return clients[1].InRoom() && clients[0].PlayerCount() == 2; }));
    }

    std::unique_ptr<RoomHost> host;
    RoomClient clients[2] = {RoomClient(FastTransport()), RoomClient(FastTransport())};
    ClientRecorder recorders[2];
    Sounds sounds[2];
};

TEST_F(HostTest, TwoClientsGreetCreateAndJoinWithTheirCallbacksInOrder) {
    BothInOneRoom();
    EXPECT_THAT(recorders[0].calls,
                ElementsAre("OnConnected", "OnConnectedToMaster", "OnCreatedRoom", "OnJoinedRoom", "OnPlayerEnteredRoom(2)"));
    // The joiner gets no OnPlayerEnteredRoom for the player who was there before it; it learns of
    // that one from the snapshot.
    EXPECT_THAT(recorders[1].calls, ElementsAre("OnConnected", "OnConnectedToMaster", "OnJoinedRoom"));
    EXPECT_TRUE(clients[0].IsMasterClient());
    EXPECT_FALSE(clients[1].IsMasterClient());
    // Ana's name reached client 1 in the snapshot, Bo's reached client 0 in the join event, so the
    // two checks cover different paths.
    EXPECT_EQ(clients[1].FindPlayer(1)->nickname, "Ana");
    EXPECT_EQ(clients[0].FindPlayer(2)->nickname, "Bo");
    EXPECT_EQ(clients[1].LocalActor(), 2);
}

TEST_F(HostTest, AMissingRoomFailsTheJoinWithNotFound) {
    ASSERT_TRUE(clients[0].Connect(Settings()));
    ASSERT_TRUE(PumpUntil([&] { return clients[0].IsConnected(); }));
    ASSERT_TRUE(clients[0].JoinRoom("r404"));
    // Three callbacks are the two of a successful connect plus the failure.
    ASSERT_TRUE(PumpUntil([&] { return recorders[0].calls.size() == 3; }));
    EXPECT_EQ(recorders[0].calls.back(), "OnJoinRoomFailed(NotFound,no room r404)");
    // A refused join leaves the connection up and the client ready to try another room.
    EXPECT_EQ(clients[0].Phase(), ClientPhase::OnMaster);
}

TEST_F(HostTest, APropertyWriteIsReadAtOnceByTheWriterAndReachesBoth) {
    BothInOneRoom();
    // A victim raises its killer's count only after reporting the death that names it.
    ASSERT_TRUE(clients[1].RaiseCall(kRules, "OnPlayerDeath", CallTarget::All, {Value(1), Value(2), Value(false)}));
    // Actor 2 writes to actor 1's properties, so this is a write by someone other than the owner.
    ASSERT_TRUE(clients[1].SetPlayerProperties(1, One("plrkls", 1)));
    // Checked before any servicing: the value comes from the client's local write, not from the
    // host.
    EXPECT_EQ(*clients[1].FindPlayer(1)->Properties().Find("plrkls"), Value(1));
    ASSERT_TRUE(clients[0].SetRoomProperties(One("rndrmtm", 45)));
    // Waits for all four deliveries, because each client hears of each change separately and in
    // its own round.
    ASSERT_TRUE(PumpUntil([&] {
        return recorders[0].Saw("OnPlayerPropertiesUpdate(1)") && recorders[1].Saw("OnRoomPropertiesUpdate") &&
               recorders[0].Saw("OnRoomPropertiesUpdate") && recorders[1].Saw("OnPlayerPropertiesUpdate(1)");
    }));
    for (RoomClient& client : clients) {
        EXPECT_EQ(*client.FindPlayer(1)->Properties().Find("plrkls"), Value(1));
        EXPECT_EQ(*client.RoomProperties().Find("rndrmtm"), Value(45));
    }
}

TEST_F(HostTest, AnAllCallRunsOnTheCallerAtOnceAndOnceOnTheOther) {
    BothInOneRoom();
    ASSERT_TRUE(clients[1].RaiseCall(kSounds, "RPC_MakeSound", CallTarget::All, {Value("ak_shot"), Value(Vec3{1, 2, 3}), Value(0.8f)}));
    // Nothing has been serviced yet, so this entry can come only from the local run inside
    // RaiseCall.
    EXPECT_THAT(sounds[1].heard, ElementsAre("ak_shot from 2"));
    ASSERT_TRUE(PumpUntil([&] { return !sounds[0].heard.empty(); }));
    // Client 0 is the master. The caller is not, so this call must not run locally.
    ASSERT_TRUE(clients[1].RaiseCall(kSounds, "RPC_MakeSound", CallTarget::MasterClient, {Value("reload"), Value(Vec3{}), Value(1.0f)}));
    ASSERT_TRUE(PumpUntil([&] { return sounds[0].heard.size() == 2; }));
    EXPECT_THAT(sounds[0].heard, ElementsAre("ak_shot from 2", "reload from 2"));
    // Still one entry: the host did not return the All call to its caller, and the master's call
    // did not run here.
    EXPECT_THAT(sounds[1].heard, ElementsAre("ak_shot from 2"));
    // The room numbers the caller's calls but never sends them back to it: the numbers it then
    // misses are no lost events.
    ASSERT_TRUE(clients[1].SetPlayerProperties(2, One("plrrdy", true)));
    // The property change is a later numbered event that does reach client 1, which gives it the
    // occasion to notice a gap in the numbers.
    ASSERT_TRUE(PumpUntil([&] { return recorders[1].Saw("OnPlayerPropertiesUpdate(2)") && recorders[0].Saw("OnPlayerPropertiesUpdate(2)"); }));
    for (const ClientRecorder& recorder : recorders)
        for (const std::string& line : recorder.logLines) EXPECT_EQ(line.find("went missing"), std::string::npos) << line;
}

TEST_F(HostTest, LeavingRaisesLeftRoomAndTheOtherSeesThePlayerGoWithTheMasterPassed) {
    BothInOneRoom();
    ASSERT_TRUE(clients[0].LeaveRoom());
    ASSERT_TRUE(PumpUntil([&] { return recorders[0].Saw("OnLeftRoom") && recorders[1].Saw("OnMasterClientSwitched(2)"); }));
    // Just the last two entries are compared, as the earlier ones are from connecting and joining.
    // The departure has to come before the switch.
    EXPECT_THAT(std::vector<std::string>(recorders[1].calls.end() - 2, recorders[1].calls.end()),
                ElementsAre("OnPlayerLeftRoom(1)", "OnMasterClientSwitched(2)"));
    EXPECT_TRUE(clients[1].IsMasterClient());
    EXPECT_FALSE(clients[0].InRoom());
    // Leaving the room keeps the connection to the server.
    EXPECT_TRUE(clients[0].IsConnected());
}

TEST_F(HostTest, AMemberThatDisconnectsLeavesTheRoomForTheOtherAndSeesOnlyItsDisconnect) {
    BothInOneRoom();
    recorders[0].calls.clear();
    recorders[1].calls.clear();
    clients[1].Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return !recorders[1].calls.empty() && recorders[0].Saw("OnPlayerLeftRoom(2)"); }));
    // No OnLeftRoom here: a client that drops its connection hears of the disconnect alone.
    EXPECT_THAT(recorders[1].calls, ElementsAre("OnDisconnected(ClientRequested)"));
    EXPECT_THAT(recorders[0].calls, ElementsAre("OnPlayerLeftRoom(2)"));
    EXPECT_EQ(clients[0].PlayerCount(), 1u);
}

TEST_F(HostTest, TheLobbyListsARoomByItsKeysAndARandomJoinFindsItByMapOrSaysNoMatch) {
    for (RoomClient& client : clients) ASSERT_TRUE(client.Connect(Settings()));
    ASSERT_TRUE(PumpUntil([&] { return clients[0].IsConnected() && clients[1].IsConnected(); }));
    CreateRoomOptions options;
    options.properties.Set("name", "Room#1234");
    options.properties.Set("gm", 0);
    options.properties.Set("map", "fury");
    // Set on the room but absent from lobbyKeys below, so it must not show up in the list.
    options.properties.Set("crtr", "Ana");
    options.lobbyKeys = {"name", "gm", "map"};
    ASSERT_TRUE(clients[0].CreateRoom(options));
    ASSERT_TRUE(PumpUntil([&] { return clients[0].InRoom(); }));

    ASSERT_TRUE(clients[1].JoinLobby());
    // The number in the callback's text is the size of the list, so this waits for a list that
    // holds one room.
    ASSERT_TRUE(PumpUntil([&] { return recorders[1].Saw("OnRoomListUpdate(1)"); }));
    ASSERT_EQ(recorders[1].lastList.size(), 1u);
    EXPECT_EQ(*recorders[1].lastList[0].listedProperties.Find("map"), Value("fury"));
    EXPECT_FALSE(recorders[1].lastList[0].listedProperties.Find("crtr")) << "only the listed keys reach the lobby";

    Table elsewhere;
    elsewhere.Set("map", "trix");
    // The only room has map "fury", so asking for "trix" finds nothing. The client is then free to
    // send the next join.
    ASSERT_TRUE(clients[1].JoinRandomRoom(elsewhere));
    ASSERT_TRUE(PumpUntil([&] { return recorders[1].Saw("OnJoinRandomFailed(NoMatchFound,no room matches)"); }))
        << ::testing::PrintToString(recorders[1].calls);
    Table fury;
    fury.Set("map", "fury");
    ASSERT_TRUE(clients[1].JoinRandomRoom(fury));
    ASSERT_TRUE(PumpUntil([&] { return clients[1].InRoom(); })) << ::testing::PrintToString(recorders[1].calls);
    EXPECT_EQ(clients[1].RoomName(), clients[0].RoomName());
    EXPECT_FALSE(recorders[1].Saw("OnLeftLobby")) << "entering a room leaves the lobby silently";
}

// The client asks for nothing after LeaveRoom. The return to the master is announced by a callback
// of its own, after which lobby requests are accepted again.
TEST_F(HostTest, AfterLeavingTheClientIsBackOnTheMasterByItself) {
    BothInOneRoom();
    recorders[1].calls.clear();
    ASSERT_TRUE(clients[1].LeaveRoom());
    ASSERT_TRUE(PumpUntil([&] { return recorders[1].Saw("OnConnectedToMaster"); }));
    EXPECT_THAT(recorders[1].calls, ElementsAre("OnLeftRoom", "OnConnectedToMaster"));
    ASSERT_TRUE(clients[1].JoinLobby()) << "the game rejoins the lobby from OnConnectedToMaster";
}

TEST_F(HostTest, ALateJoinerGetsTheLiveBodyThenTheBufferedCallAfterItsSnapshot) {
    JournalFactory factories[2];
    Rules rules[2];
    for (int i = 0; i < 2; ++i) {
        clients[i].SetObjectFactory(&factories[i]);
        // The rules object writes into the factory's journal, so object creations and calls land
        // in one list and their order can be compared.
        rules[i].journal = &factories[i].journal;
        ASSERT_TRUE(clients[i].RegisterSceneObject(kRules, rules[i]));
        ASSERT_TRUE(clients[i].Connect(Settings()));
    }
    ASSERT_TRUE(PumpUntil([&] { return clients[0].IsConnected() && clients[1].IsConnected(); }));
    ASSERT_TRUE(clients[0].CreateRoom({}));
    ASSERT_TRUE(PumpUntil([&] { return clients[0].InRoom(); }));
    // Both the object and the call are made before client 1 joins, so it can learn of them only
    // from what the room kept.
    ASSERT_TRUE(clients[0].Instantiate("player_mp", Vec3{1, 0, 2}, Quat{}));
    // The last argument asks the room to buffer the call for later joiners; without it client 1
    // would hear nothing.
    ASSERT_TRUE(clients[0].RaiseCall(kRules, "OnGameEnd", CallTarget::All, {}, true));
    ASSERT_TRUE(clients[1].JoinRoom(clients[0].RoomName()));
    ASSERT_TRUE(PumpUntil([&] { return factories[1].journal.size() == 2; })) << ::testing::PrintToString(factories[1].journal);
    // 65537 is 1 << 16 | 1, the first object of actor 1. The late joiner gets the object first and
    // the call second, though both were sent to it after it joined.
    EXPECT_THAT(factories[1].journal, ElementsAre("created player_mp 65537 owner 1 remote", "OnGameEnd from 1"));
}

TEST_F(HostTest, EventsWaitWhileTheSceneLoadsAndReachItsObjectsOnceItRuns) {
    Loader loaders[2];
    std::vector<std::string> journal;
    // Handed to the master alone. Client 1 gets a separate rules object later, when its own scene
    // is ready.
    Rules rules;
    rules.journal = &journal;
    for (int i = 0; i < 2; ++i) clients[i].SetSceneLoader(&loaders[i]);
    BothInOneRoom();
    // Both clients have to follow before the master loads, since each asks its loader because of
    // the room's scene change.
    for (RoomClient& client : clients) client.SetSceneFollow(true);
    ASSERT_TRUE(clients[0].LoadScene(3));
    ASSERT_TRUE(PumpUntil([&] { return loaders[0].asked.size() == 1 && loaders[1].asked.size() == 1; }));
    EXPECT_EQ(loaders[1].asked[0], 3);
    // The master's scene runs first and starts the match; the other is still loading.
    ASSERT_TRUE(clients[0].RegisterSceneObject(kRules, rules));
    clients[0].ReportSceneStarted();
    ASSERT_TRUE(clients[0].RaiseCall(kRules, "StartGame", CallTarget::All, {}));
    // A fixed number of rounds, because the point is that nothing happens: StartGame gets time to
    // reach client 1 and must stay held there.
    for (int round = 0; round < 50; ++round) {
        host->Service(1);
        for (RoomClient& client : clients) client.Service();
    }
    EXPECT_TRUE(clients[1].HoldingForScene());
    Rules late;
    std::vector<std::string> lateJournal;
    late.journal = &lateJournal;
    // The object is registered while the client still holds, so that the held call finds it on
    // release. Registering alone releases nothing.
    ASSERT_TRUE(clients[1].RegisterSceneObject(kRules, late));
    EXPECT_TRUE(lateJournal.empty());
    clients[1].ReportSceneStarted();
    ASSERT_TRUE(PumpUntil([&] { return lateJournal.size() == 1; }));
    EXPECT_THAT(lateJournal, ElementsAre("StartGame from 1"));
    // The master ran StartGame once, inside its own RaiseCall, and got no second copy from the
    // host.
    EXPECT_THAT(journal, ElementsAre("StartGame from 1"));
}

}  // namespace
}  // namespace kestrel::rooms::test
