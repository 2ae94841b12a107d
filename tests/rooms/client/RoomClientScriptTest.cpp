// The room client against a scripted server: every message is the contract's, sent by the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "ClientRecorder.h"
#include "FakeRoomServer.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/NetId.h"
#include "rooms/ops/ParamKey.h"

namespace kestrel::rooms::test {
namespace {

using ::testing::ElementsAre;

constexpr std::int32_t kRules = 7;  // a scene identity

// One client facing a scripted server. The recorder, the log sink and the object factory are
// attached before connecting, so nothing the client raises is missed.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.AddCallbackTarget(recorder);
        client.SetLogSink(&recorder);
        client.SetObjectFactory(&factory);
        client.SetNickname("Ana");
    }

    // Connected and in room r1 as actor 1 (master), with actor 2 beside us.
    void InRoomWithTwo() {
        ASSERT_TRUE(server.Greet(client));
        // The snapshot stands at sequence 4, so the tests number their first room event 5. Actor 2
        // starts with "plrkls" at 0.
        ASSERT_TRUE(server.Enter(client, Snapshot(4, 1, 1, {{1, "Ana", {}}, {2, "Bo", One("plrkls", 0)}})));
        // Drops the callbacks of connecting and entering, so tests compare only what follows.
        recorder.calls.clear();
    }

    // Sends and services until the client has raised n more callbacks.
    void Deliver(const std::vector<Message>& messages, std::size_t callbacks) {
        // Counted from what is already recorded, so a test need not clear the list first. Messages
        // that raise no callback must not be included in the count; the wait would run out.
        const std::size_t want = recorder.calls.size() + callbacks;
        for (const Message& m : messages) server.Send(m);
        ASSERT_TRUE(server.PumpUntil(client, [&] { return recorder.calls.size() >= want; })) << recorder.calls.size();
    }

    RoomClient client{FastTransport()};
    FakeRoomServer server;
    ClientRecorder recorder;
    JournalFactory factory;
};

TEST_F(ScriptTest, ConnectsThenReachesTheMasterAndReadsPlayersOnline) {
    // Greet itself waits until the client has read 42, so the count is there without further
    // pumping.
    ASSERT_TRUE(server.Greet(client, 42));
    EXPECT_THAT(recorder.calls, ElementsAre("OnConnected", "OnConnectedToMaster"));
    EXPECT_EQ(client.Stats().playersOnline, 42);
    EXPECT_FALSE(client.Connect(server.Settings())) << "ignored while connected";
}

TEST_F(ScriptTest, TheHelloCarriesTheSettingsAndAConnectWhileConnectingIsIgnored) {
    client.SetNickname("Ana");
    ConnectSettings settings = server.Settings();
    settings.appVersion = "7";
    settings.region = "us";
    ASSERT_TRUE(client.Connect(settings));
    // The refused second Connect must not disturb the first, whose hello is still expected below.
    EXPECT_FALSE(client.Connect(settings));
    const auto hello = server.Expect(client, OpCode::Hello);
    ASSERT_TRUE(hello);
    Hello read;
    // ReadHello returns something truthy when it fails, hence the inverted check.
    ASSERT_FALSE(ReadHello(*hello, read));
    EXPECT_EQ(read.appId, "kestrel");
    EXPECT_EQ(read.appVersion, "7");
    EXPECT_EQ(read.region, "us");
    EXPECT_EQ(read.nickname, "Ana");
    EXPECT_TRUE(recorder.calls.empty()) << "nothing before the server's answer";
}

TEST_F(ScriptTest, ARejectedHelloRaisesOnlyDisconnectedWithItsCause) {
    // Two causes keep their name on the way to the callback; UnknownApp arrives as AuthRejected.
    const std::pair<RejectCause, const char*> cases[] = {
        {RejectCause::VersionMismatch, "OnDisconnected(VersionMismatch)"},
        {RejectCause::ServerFull, "OnDisconnected(ServerFull)"},
        {RejectCause::UnknownApp, "OnDisconnected(AuthRejected)"},
    };
    // The same client connects three times, so a rejection must also leave it able to start again.
    for (const auto& [cause, expected] : cases) {
        recorder.calls.clear();
        ASSERT_TRUE(client.Connect(server.Settings()));
        ASSERT_TRUE(server.Expect(client, OpCode::Hello));
        server.Send(WriteReject({cause, "no"}));
        ASSERT_TRUE(server.PumpUntil(client, [&] { return !recorder.calls.empty(); }));
        EXPECT_THAT(recorder.calls, ElementsAre(expected));
        EXPECT_EQ(client.Phase(), ClientPhase::Disconnected);
    }
}

TEST_F(ScriptTest, NobodyListeningEndsInConnectFailed) {
    ConnectSettings settings = server.Settings();
    {
        FakeRoomServer gone;  // a port that was just free
        // The port is read while the server still exists. The closing brace destroys the server
        // and leaves nobody listening there.
        settings.port = gone.Port();
    }
    // Connect succeeds although nobody answers: the failure is known only later and comes as a
    // callback.
    ASSERT_TRUE(client.Connect(settings));
    // The fixture's server takes no part here; it is pumped because PumpUntil also services the
    // client. The limit is longer than the default, as the attempt has to time out.
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !recorder.calls.empty(); }, std::chrono::seconds(5)));
    EXPECT_THAT(recorder.calls, ElementsAre("OnDisconnected(ConnectFailed)"));
    EXPECT_EQ(client.Phase(), ClientPhase::Disconnected);
}

TEST_F(ScriptTest, DisconnectingRaisesDisconnectedWithClientRequestedAtTheNextService) {
    // The greeted round reuses the client that was just disconnected while connecting, so it also
    // shows that a cancelled attempt does not block the next one.
    for (const bool greeted : {false, true}) {
        SCOPED_TRACE(greeted ? "connected" : "connecting");
        recorder.calls.clear();
        if (greeted) {
            ASSERT_TRUE(server.Greet(client));
            recorder.calls.clear();
        } else {
            ASSERT_TRUE(client.Connect(server.Settings()));
        }
        client.Disconnect();
        // Disconnect raises nothing itself. Callbacks come out of Service, so code that calls
        // Disconnect is not re-entered.
        EXPECT_TRUE(recorder.calls.empty());
        ASSERT_TRUE(server.PumpUntil(client, [&] { return !recorder.calls.empty(); }));
        EXPECT_THAT(recorder.calls, ElementsAre("OnDisconnected(ClientRequested)"));
        EXPECT_EQ(client.Phase(), ClientPhase::Disconnected);
    }
}

TEST_F(ScriptTest, UnreadableMessagesAreLoggedAndDroppedAndTheRoomGoesOn) {
    InRoomWithTwo();
    const std::size_t before = recorder.logLines.size();
    server.SendRaw({0x01, 0x00, 0xFF});
    // Well formed as a message, but a joined player without a nickname cannot be read as an event,
    // so the failure comes one step later than for the raw bytes.
    Message broken = RoomEvent(OpCode::PlayerJoined, 5, 3);
    broken.params.Set(param::kActor, 3);  // no nickname
    server.Send(broken);
    Message joined = RoomEvent(OpCode::PlayerJoined, 6, 4);
    joined.params.Set(param::kActor, 4);
    joined.params.Set(param::kNickname, "Di");
    joined.params.Set(param::kProperties, Table{});
    // The good message goes last on the same ordered channel. Once its callback arrives, both bad
    // ones have been dealt with.
    Deliver({joined}, 1);
    EXPECT_THAT(recorder.calls, ElementsAre("OnPlayerEnteredRoom(4)"));
    // One log line for each dropped message. The jump from sequence 4 to 6 must add none of its
    // own.
    EXPECT_EQ(recorder.logLines.size(), before + 2);
    EXPECT_EQ(client.FindPlayer(3), nullptr);
    EXPECT_TRUE(client.InRoom());
}

TEST_F(ScriptTest, AWriteTheServerCouldNotReadStopsHidingTheServersValue) {
    InRoomWithTwo();
    ASSERT_TRUE(client.SetRoomProperties(One("tmr", 30)));
    const auto write = server.Expect(client, OpCode::SetProperties);
    ASSERT_TRUE(write);
    // The error carries the id of the write, which tells the client which pending value to give
    // up.
    Message info = ServerMessage(OpCode::ErrorInfo, 0, write->requestId);
    info.params.Set(param::kOpCode, static_cast<std::int32_t>(OpCode::SetProperties));
    info.params.Set(param::kMessage, "bad value");
    // A change by actor 2 follows the error. If the pending 30 were still in force, it would go on
    // hiding the 12.
    Deliver({info, PropertiesChanged(5, 2, 0, 0, One("tmr", 12))}, 2);
    EXPECT_THAT(recorder.calls, ElementsAre("OnErrorInfo(SetProperties: bad value)", "OnRoomPropertiesUpdate"));
    EXPECT_EQ(*client.RoomProperties().Find("tmr"), Value(12));
}

TEST_F(ScriptTest, CreatingRaisesCreatedThenJoinedWithTheWholeSnapshotApplied) {
    ASSERT_TRUE(server.Greet(client));
    // Reads the client from inside the callbacks, since checks made after the pump could not tell
    // when the state was applied.
    struct SnapshotSeen : RoomCallbacks {
        RoomClient* client;
        std::string seen;
        void OnCreatedRoom() override { Look("created"); }
        void OnJoinedRoom() override { Look("joined"); }
        void Look(const char* when) {
            const RoomPlayer* bo = client->FindPlayer(2);
            // Builds name, player count, local actor, master actor, Bo's nickname, whether "map"
            // is set, and the link token.
            seen += std::string(when) + ":" + client->RoomName() + "," + std::to_string(client->PlayerCount()) + "," +
                    std::to_string(client->LocalActor()) + "," + std::to_string(client->MasterActor()) + "," +
                    (bo ? bo->nickname : "?") + "," + (client->RoomProperties().Contains("map") ? "map" : "-") + "," +
                    client->LinkToken() + ";";
        }
    } look;
    look.client = &client;
    client.AddCallbackTarget(look);
    recorder.calls.clear();
    // The snapshot names actor 2 as master although we created the room: the client must take the
    // master from the snapshot and not assume it is itself.
    ASSERT_TRUE(server.Enter(client, Snapshot(3, 1, 2, {{1, "Ana", {}}, {2, "Bo", {}}}, One("map", 2))));
    ASSERT_TRUE(server.PumpUntil(client, [&] { return recorder.calls.size() >= 2; }));
    EXPECT_THAT(recorder.calls, ElementsAre("OnCreatedRoom", "OnJoinedRoom"));
    // Both halves are equal, so the whole snapshot is in place before OnCreatedRoom, not just
    // before OnJoinedRoom.
    EXPECT_EQ(look.seen, "created:r1,2,1,2,Bo,map,r1:1:99:mac;joined:r1,2,1,2,Bo,map,r1:1:99:mac;");
    EXPECT_FALSE(client.IsMasterClient());
    EXPECT_EQ(client.LocalPlayer()->nickname, "Ana");
    EXPECT_TRUE(client.LocalPlayer()->isLocal);
}

TEST_F(ScriptTest, EveryKindOfJoinFailureRaisesItsOwnCallbackWithCodeAndMessage) {
    ASSERT_TRUE(server.Greet(client));
    struct Case {
        std::function<bool()> start;
        OpCode op;
        RoomRefusal code;
        const char* expected;
    };
    // Each case pairs a way of joining with the refusal the server will send. The lambdas are run
    // twice, the second time to see the client refuse.
    const Case cases[] = {
        {[&] { return client.CreateRoom({}); }, OpCode::CreateRoom, RoomRefusal::ServerFull, "OnCreateRoomFailed(ServerFull,full up)"},
        {[&] { return client.JoinRoom("r9"); }, OpCode::JoinRoom, RoomRefusal::NotFound, "OnJoinRoomFailed(NotFound,full up)"},
        {[&] { return client.JoinRandomRoom(One("map", 1)); }, OpCode::JoinRandom, RoomRefusal::NoMatchFound,
         "OnJoinRandomFailed(NoMatchFound,full up)"},
    };
    for (const Case& c : cases) {
        recorder.calls.clear();
        ASSERT_TRUE(c.start());
        // The first request is still unanswered, so the second must be turned down locally; Expect
        // below then finds a single request.
        EXPECT_FALSE(c.start()) << "one join at a time";
        const auto request = server.Expect(client, c.op);
        ASSERT_TRUE(request);
        // Refers to the request by its id. The op code in the parameters says which kind of join
        // failed, and so which of the three callbacks is due.
        Message failed = ServerMessage(OpCode::OpFailed, 0, request->requestId);
        failed.params.Set(param::kOpCode, static_cast<std::int32_t>(c.op));
        failed.params.Set(param::kCode, static_cast<std::int32_t>(c.code));
        failed.params.Set(param::kMessage, "full up");
        Deliver({failed}, 1);
        EXPECT_THAT(recorder.calls, ElementsAre(c.expected));
        // Back on the master, which is what allows the next case to start its own join.
        EXPECT_EQ(client.Phase(), ClientPhase::OnMaster);
    }
}

TEST_F(ScriptTest, TheLobbyJoinsListsAndLeavesAndARoomLeavesItSilently) {
    ASSERT_TRUE(server.Greet(client));
    recorder.calls.clear();
    ASSERT_TRUE(client.JoinLobby());
    ASSERT_TRUE(server.Expect(client, OpCode::JoinLobby));
    Message list = ServerMessage(OpCode::RoomList);
    list.params.Set(param::kFull, true);
    Table row;
    row.Set(param::kRoomName, "r5");
    row.Set(param::kPlayerCount, 3);
    row.Set(param::kMaxPlayers, 10);
    row.Set(param::kRoomProperties, One("map", 4));
    list.params.Set(param::kRooms, Array{Value(row)});
    // JoinedLobby goes first, so the list reaches a client that already counts itself in the
    // lobby.
    Deliver({ServerMessage(OpCode::JoinedLobby), list}, 2);
    EXPECT_THAT(recorder.calls, ElementsAre("OnJoinedLobby", "OnRoomListUpdate(1)"));
    ASSERT_EQ(recorder.lastList.size(), 1u);
    EXPECT_EQ(recorder.lastList[0].name, "r5");
    EXPECT_EQ(recorder.lastList[0].playerCount, 3);
    EXPECT_EQ(recorder.lastList[0].listedProperties, One("map", 4));
    EXPECT_TRUE(client.InLobby());

    ASSERT_TRUE(server.Enter(client, Snapshot(1, 1, 1, {{1, "Ana", {}}})));
    EXPECT_FALSE(client.InLobby());
    // Entering a room ends the lobby membership, but the callback belongs to an explicit leave and
    // stays out.
    EXPECT_FALSE(recorder.Saw("OnLeftLobby"));
}

TEST_F(ScriptTest, LeavingRaisesLeftRoomThenConnectedToMasterFromTheServersAnswer) {
    InRoomWithTwo();
    server.Send(Instantiated(5, 2, 2 << 16 | 1));
    // Creating an object raises no room callback, so the wait is on FindObject and not on Deliver.
    // 2 << 16 | 1 is 131073, the first object of actor 2.
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.FindObject(2 << 16 | 1); }));
    ASSERT_TRUE(client.LeaveRoom());
    EXPECT_FALSE(client.LeaveRoom()) << "already leaving";
    // LeaveRoom has sent its request by now, but the room is left only when the server's LeftRoom
    // arrives.
    ASSERT_TRUE(server.Expect(client, OpCode::LeaveRoom));
    struct AtLeft : RoomCallbacks {
        RoomClient* client;
        bool copyGone = false;
        // Evaluated inside the callback: by then the remote object is destroyed and the client no
        // longer counts as in the room.
        void OnLeftRoom() override { copyGone = client->FindObject(2 << 16 | 1) == nullptr && !client->InRoom(); }
    } atLeft;
    atLeft.client = &client;
    client.AddCallbackTarget(atLeft);
    Deliver({ServerMessage(OpCode::LeftRoom), ServerMessage(OpCode::ConnectedToMaster)}, 2);
    EXPECT_THAT(recorder.calls, ElementsAre("OnLeftRoom", "OnConnectedToMaster"));
    EXPECT_TRUE(atLeft.copyGone);
    EXPECT_EQ(factory.journal.back(), "destroyed 131073");
    // This false has another reason than the one above: there it was already leaving, here there
    // is no room to leave.
    EXPECT_FALSE(client.LeaveRoom()) << "outside a room it does nothing";
}

TEST_F(ScriptTest, ADisconnectInARoomRaisesOnlyDisconnectedAndDestroysTheCopies) {
    InRoomWithTwo();
    server.Send(Instantiated(5, 2, 2 << 16 | 1));
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.FindObject(2 << 16 | 1); }));
    server.Drop(DisconnectCause::Kicked);
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !recorder.calls.empty(); }));
    // No OnLeftRoom and no OnPlayerLeftRoom, although the client was in a room with another
    // player.
    EXPECT_THAT(recorder.calls, ElementsAre("OnDisconnected(Kicked)"));
    EXPECT_EQ(client.FindObject(2 << 16 | 1), nullptr);
    EXPECT_FALSE(client.InRoom());
    // The local player goes too; without a room the count is zero.
    EXPECT_EQ(client.PlayerCount(), 0u);
}

TEST_F(ScriptTest, AMasterLeavingDestroysItsObjectsThenRaisesLeftThenTheSwitch) {
    ASSERT_TRUE(server.Greet(client));
    // Here we are actor 3 and Bo, actor 2, is the master, so his departure can make us master.
    ASSERT_TRUE(server.Enter(client, Snapshot(4, 3, 2, {{2, "Bo", {}}, {3, "Ana", {}}})));
    server.Send(Instantiated(5, 2, 2 << 16 | 1));
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.FindObject(2 << 16 | 1); }));
    struct AtLeave : RoomCallbacks {
        RoomClient* client;
        std::vector<std::string>* journal;
        std::string seen;
        void OnPlayerLeftRoom(const RoomPlayer& p) override {
            // The last journal line is read at the moment of the callback, which proves that the
            // object was destroyed earlier and that the player is already out of the count.
            seen += "left:" + journal->back() + ",count " + std::to_string(client->PlayerCount()) + ";";
        }
        void OnMasterClientSwitched(const RoomPlayer& p) override { seen += client->IsMasterClient() ? "master;" : "not master;"; }
    } atLeave;
    atLeave.client = &client;
    atLeave.journal = &factory.journal;
    client.AddCallbackTarget(atLeave);
    recorder.calls.clear();
    Message left = RoomEvent(OpCode::PlayerLeft, 6, 2);
    left.params.Set(param::kActor, 2);
    // One message carries both the departure and the successor, yet it raises two callbacks.
    left.params.Set(param::kNewMaster, 3);
    Deliver({left}, 2);
    EXPECT_THAT(recorder.calls, ElementsAre("OnPlayerLeftRoom(2)", "OnMasterClientSwitched(3)"));
    // "master;" shows that IsMasterClient() is already true when the switch is announced.
    EXPECT_EQ(atLeave.seen, "left:destroyed 131073,count 1;master;");
}

TEST_F(ScriptTest, ASilentMasterIsReplacedWhileStaying) {
    InRoomWithTwo();
    Message changed = RoomEvent(OpCode::MasterChanged, 5, 0);
    // Unlike PlayerLeft, this names a new master without removing anyone, so actor 1 stays and the
    // count remains 2.
    changed.params.Set(param::kNewMaster, 2);
    Deliver({changed}, 1);
    EXPECT_THAT(recorder.calls, ElementsAre("OnMasterClientSwitched(2)"));
    EXPECT_EQ(client.MasterPlayer()->actor, 2);
    EXPECT_EQ(client.PlayerCount(), 2u);
}

TEST_F(ScriptTest, AJoinerAndANicknameChangeReachTheCallbacks) {
    InRoomWithTwo();
    Message joined = RoomEvent(OpCode::PlayerJoined, 5, 3);
    joined.params.Set(param::kActor, 3);
    joined.params.Set(param::kNickname, "Cy");
    joined.params.Set(param::kProperties, Table{});
    // A rename has a message of its own but is reported through the player properties callback,
    // under the nickname key and with no other entry.
    Message renamed = RoomEvent(OpCode::NicknameChanged, 6, 3);
    renamed.params.Set(param::kActor, 3);
    renamed.params.Set(param::kNickname, "Cyd");
    Deliver({joined, renamed}, 2);
    EXPECT_THAT(recorder.calls, ElementsAre("OnPlayerEnteredRoom(3)", "OnPlayerPropertiesUpdate(3)"));
    Table onlyNickname;
    onlyNickname.Set(kNicknamePropertyKey, "Cyd");
    EXPECT_EQ(recorder.lastChanged, onlyNickname);
    EXPECT_EQ(client.FindPlayer(3)->nickname, "Cyd");
}

TEST_F(ScriptTest, TheSameNicknameSendsNothingAndANewOneIsSentAndReadAtOnce) {
    InRoomWithTwo();
    // Equal to the name set in SetUp, so nothing may go out. A stray message would be first in the
    // queue and fail the check for "Ann" below.
    client.SetNickname("Ana");
    client.SetNickname("Ann");
    EXPECT_EQ(client.Nickname(), "Ann");
    // Read before any servicing: the local player is renamed without waiting for the server.
    EXPECT_EQ(client.LocalPlayer()->nickname, "Ann");
    const auto sent = server.Expect(client, OpCode::SetNickname);
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent->params.Find(param::kNickname), Value("Ann"));
    server.PumpAWhile(client);
    EXPECT_TRUE(server.inbox.empty());
}

TEST_F(ScriptTest, TheMasterClosesTheRoomAtOnceWithoutAPropertyCallback) {
    InRoomWithTwo();
    // The first argument is open, the second visible. The client applies the closing at once and
    // sends the request as well.
    ASSERT_TRUE(client.SetRoomFlags(false, true));
    EXPECT_FALSE(client.RoomOpen());
    const auto flags = server.Expect(client, OpCode::SetRoomFlags);
    ASSERT_TRUE(flags);
    EXPECT_EQ(*flags->params.Find(param::kOpen), Value(false));
    Message changed = RoomEvent(OpCode::RoomFlagsChanged, 5, 1);
    changed.params.Set(param::kOpen, false);
    // The event also turns visible off, a change the client did not ask for. That gives the wait
    // below something that can come only from the server.
    changed.params.Set(param::kVisible, false);
    server.Send(changed);
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !client.RoomVisible(); }));
    EXPECT_TRUE(recorder.calls.empty());
}

// --- write-through (O6) ---

TEST_F(ScriptTest, AnOwnWriteIsReadInsideTheCallAndTheCallbackComesWithTheEcho) {
    InRoomWithTwo();
    ASSERT_TRUE(client.SetPlayerProperties(1, One("plrrdy", true)));
    EXPECT_EQ(*client.LocalPlayer()->Properties().Find("plrrdy"), Value(true));
    const auto write = server.Expect(client, OpCode::SetProperties);
    ASSERT_TRUE(write);
    // The value is readable but not yet announced: the server has the write and has not answered.
    EXPECT_TRUE(recorder.calls.empty());
    Deliver({PropertiesChanged(5, 1, write->requestId, 1, One("plrrdy", true))}, 1);
    EXPECT_THAT(recorder.calls, ElementsAre("OnPlayerPropertiesUpdate(1)"));
    // The echo carried the write's id, so the client stops treating the value as pending and from
    // here on shows the server's.
    EXPECT_FALSE(client.LocalPlayer()->properties.HasPending());
}

TEST_F(ScriptTest, TheMastersTickWithinOneRoundTripOfItsOwnWriteKeepsTheNewValue) {
    InRoomWithTwo();
    ASSERT_TRUE(client.SetRoomProperties(One("rndrmtm", 30)));
    const auto first = server.Expect(client, OpCode::SetProperties);
    // Settles the first write with its echo, so nothing is pending when the two overlapping writes
    // begin.
    Deliver({PropertiesChanged(5, 1, first->requestId, 0, One("rndrmtm", 30))}, 1);

    // The plant writes 45; the 1-s tick comes before its echo and writes read - 1.
    ASSERT_TRUE(client.SetRoomProperties(One("rndrmtm", 45)));
    // Reads the client's own unconfirmed 45 and not the server's 30. Reading 30 would make the
    // tick write 29 and lose the plant.
    const std::int32_t read = *client.RoomProperties().Find("rndrmtm")->As<std::int32_t>();
    ASSERT_TRUE(client.SetRoomProperties(One("rndrmtm", read - 1)));
    const auto plant = server.Expect(client, OpCode::SetProperties);
    const auto tick = server.Expect(client, OpCode::SetProperties);
    ASSERT_TRUE(plant && tick);
    EXPECT_EQ(*tick->params.Find(param::kProperties)->As<Table>(), One("rndrmtm", 44));

    // Another member's older write and our plant's echo arrive: neither overwrites the tick.
    Deliver({PropertiesChanged(6, 2, 0, 0, One("rndrmtm", 29)), PropertiesChanged(7, 1, plant->requestId, 0, One("rndrmtm", 45))}, 2);
    // The tick is still pending, so 44 shows while the server's values pass from 30 to 29 to 45.
    EXPECT_EQ(*client.RoomProperties().Find("rndrmtm"), Value(44));
    // The callback reports the value a reader sees, not the 45 that the last message carried.
    EXPECT_EQ(recorder.lastChanged, One("rndrmtm", 44));
    Deliver({PropertiesChanged(8, 1, tick->requestId, 0, One("rndrmtm", 44))}, 1);
    EXPECT_EQ(*client.RoomProperties().Find("rndrmtm"), Value(44));
    EXPECT_FALSE(client.RoomProperties().Empty());
}

TEST_F(ScriptTest, TwoVictimsRaisingTheKillersCountBothEndWithTheServersTwo) {
    // We are one of two victims writing the killer's "plrkls" as read + 1; the server applies a
    // non-owner's write as its value + 1. Whichever write the server takes first, both end at 2.
    for (const bool oursFirst : {true, false}) {
        SCOPED_TRACE(oursFirst ? "ours first" : "theirs first");
        // Each order gets a fresh client and server, so no property state carries over between the
        // rounds.
        RoomClient victim{FastTransport()};
        FakeRoomServer room;
        ASSERT_TRUE(room.Greet(victim));
        ASSERT_TRUE(room.Enter(victim, Snapshot(4, 2, 1, {{1, "Killer", One("plrkls", 0)}, {2, "Us", {}}, {3, "Other", {}}})));
        ASSERT_TRUE(victim.SetPlayerProperties(1, One("plrkls", 1)));
        const auto write = room.Expect(victim, OpCode::SetProperties);
        ASSERT_TRUE(write);
        // The server adds one for each write it takes: the first is answered with 1, the second
        // with 2, whichever victim sent it.
        const Message ours = PropertiesChanged(5, 2, write->requestId, 1, One("plrkls", oursFirst ? 1 : 2));
        const Message theirs = PropertiesChanged(oursFirst ? 6 : 5, 3, 0, 1, One("plrkls", oursFirst ? 2 : 1));
        if (oursFirst) {
            room.Send(ours);
            room.Send(theirs);
        } else {
            room.Send(theirs);
            Message late = ours;
            // The echo was built with sequence 5. When the other victim's change takes 5, ours has
            // to go out as 6, since the numbers follow the server's order.
            late.params.Set(param::kRoomSeq, std::int64_t{6});
            room.Send(late);
        }
        // Waits for the value and for the end of the pending write. A 2 that still had a pending
        // write over it could change again.
        ASSERT_TRUE(room.PumpUntil(victim, [&] { return !victim.FindPlayer(1)->properties.HasPending() &&
                                                        *victim.FindPlayer(1)->Properties().Find("plrkls") == Value(2); }));
    }
}

TEST_F(ScriptTest, ARejectedWriteRollsBackToTheServersValueAndSaysSo) {
    InRoomWithTwo();
    ASSERT_TRUE(client.SetRoomProperties(One("bmbplntd", 1)));
    Table both = One("plrteam", 2);
    ASSERT_TRUE(client.SetPlayerProperties(2, both));
    EXPECT_EQ(*client.RoomProperties().Find("bmbplntd"), Value(1));
    const auto roomWrite = server.Expect(client, OpCode::SetProperties);
    const auto playerWrite = server.Expect(client, OpCode::SetProperties);
    ASSERT_TRUE(roomWrite && playerWrite);
    // A rejection names the write by its id and brings the value the server holds for the same
    // key, which is what the client falls back to.
    Message rejected = ServerMessage(OpCode::PropertiesRejected, 0, roomWrite->requestId);
    rejected.params.Set(param::kTargetActor, 0);
    // Null stands for a key the server does not have, so the rollback removes the key and does not
    // store a null.
    rejected.params.Set(param::kProperties, One("bmbplntd", nullptr));
    rejected.params.Set(param::kMessage, "not while planted");
    Message rejectedPlayer = ServerMessage(OpCode::PropertiesRejected, 0, playerWrite->requestId);
    rejectedPlayer.params.Set(param::kTargetActor, 2);
    // The server's value is 1, which this client had never seen: the rollback takes what the
    // message says, not what was there before the write.
    rejectedPlayer.params.Set(param::kProperties, One("plrteam", 1));
    rejectedPlayer.params.Set(param::kMessage, "owner only");
    Deliver({rejected, rejectedPlayer}, 2);
    EXPECT_THAT(recorder.calls, ElementsAre("OnErrorInfo(not while planted)", "OnErrorInfo(owner only)"));
    EXPECT_FALSE(client.RoomProperties().Contains("bmbplntd"));
    EXPECT_EQ(*client.FindPlayer(2)->Properties().Find("plrteam"), Value(1));
}

TEST_F(ScriptTest, AppliedValuesThatDifferFromTheWriteWinWhenNothingNewerIsPending) {
    InRoomWithTwo();
    ASSERT_TRUE(client.SetPlayerProperties(2, One("plrkls", 1)));
    const auto write = server.Expect(client, OpCode::SetProperties);
    // The echo answers our write of 1 with 3. With no newer write pending for the key the server's
    // value is taken, and the callback reports it too.
    Deliver({PropertiesChanged(5, 1, write->requestId, 2, One("plrkls", 3))}, 1);
    EXPECT_EQ(*client.FindPlayer(2)->Properties().Find("plrkls"), Value(3));
    EXPECT_EQ(recorder.lastChanged, One("plrkls", 3));
}

// --- calls ---

struct Rules : NetworkObject {
    std::vector<std::string> heard;
    Rules() {
        // The argument types are declared along with the name, so a call that does not fit them
        // never reaches the handler, which reads a[1] without checking.
        Calls().Add("OnPlayerDeath", {ValueType::Int32, ValueType::Int32, ValueType::Bool},
                    [this](const CallContext& c, const Array& a) {
                        // Uses the second argument: {2, 1, false} raised by actor 1 becomes "death
                        // 1 from 1".
                        heard.push_back("death " + std::to_string(*a[1].As<std::int32_t>()) + " from " + std::to_string(c.sender));
                    });
        Calls().Add("StartGame", {}, [this](const CallContext& c, const Array&) { heard.push_back("start"); });
    }
};

TEST_F(ScriptTest, AnAllCallRunsHereInsideTheCallAndOthersDoesNot) {
    InRoomWithTwo();
    Rules rules;
    ASSERT_TRUE(client.RegisterSceneObject(kRules, rules));
    ASSERT_TRUE(client.RaiseCall(kRules, "OnPlayerDeath", CallTarget::All, {Value(2), Value(1), Value(false)}));
    // The server has not been serviced yet, so the handler ran inside RaiseCall, with ourselves as
    // sender.
    EXPECT_THAT(rules.heard, ElementsAre("death 1 from 1"));
    ASSERT_TRUE(client.RaiseCall(kRules, "StartGame", CallTarget::Others, {}, true));
    EXPECT_THAT(rules.heard, ElementsAre("death 1 from 1"));
    // The calls leave in the order they were raised, and Expect depends on that order.
    const auto all = server.Expect(client, OpCode::RaiseCall);
    const auto others = server.Expect(client, OpCode::RaiseCall);
    ASSERT_TRUE(all && others);
    EXPECT_EQ(*all->params.Find(param::kMethod), Value("OnPlayerDeath"));
    EXPECT_FALSE(all->params.Contains(param::kCallTarget)) << "All is the default, left out";
    EXPECT_EQ(*others->params.Find(param::kCallTarget), Value(1));
    EXPECT_EQ(*others->params.Find(param::kBuffered), Value(true));
}

TEST_F(ScriptTest, UnknownObjectsMethodsAndArgumentsAreLoggedAndDropped) {
    InRoomWithTwo();
    Rules rules;
    ASSERT_TRUE(client.RegisterSceneObject(kRules, rules));
    const std::size_t before = recorder.logLines.size();
    // Three calls fail for different reasons: an identity nobody registered, a method the object
    // does not have, and one argument where three are declared.
    server.Send(CallRaised(5, 2, 99, 0, "StartGame", {}));
    server.Send(CallRaised(6, 2, kRules, 0, "NoSuchMethod", {}));
    server.Send(CallRaised(7, 2, kRules, 0, "OnPlayerDeath", {Value(1)}));
    // The valid call goes last. Hearing it means the three before it have been handled.
    server.Send(CallRaised(8, 2, kRules, 0, "StartGame", {}));
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !rules.heard.empty(); }));
    EXPECT_THAT(rules.heard, ElementsAre("start"));
    // One log line for each dropped call and none for the valid one.
    EXPECT_EQ(recorder.logLines.size(), before + 3);
}

// --- objects and transforms ---

TEST_F(ScriptTest, AnOwnCreationIsSynchronousWithItsIdentityAndGoesOutBeforeWhatItsHookSends) {
    InRoomWithTwo();
    // Makes objects that raise a call from their creation hook, the moment when a call could
    // overtake the creation it depends on.
    struct CallsFromHook : NetworkObjectFactory {
        RoomClient* client;
        struct Body : NetworkObject {
            RoomClient* client;
            std::string seen;
            void OnNetworkCreated() override {
                seen = std::to_string(Identity().netId) + "," + std::to_string(Identity().owner) + (Identity().isOwn ? ",own" : "");
                // The identity must be set before the hook runs, as the call is addressed with it.
                client->RaiseCall(Identity().netId, "OnSharedWeaponInfoWithSpraysReceived", CallTarget::Others, {Value(1), Value("{}")});
            }
        };
        std::unique_ptr<NetworkObject> Make(const std::string&, Vec3, Quat) override {
            auto body = std::make_unique<Body>();
            // Set before the object is returned, because its hook uses the client as soon as
            // Instantiate runs it.
            body->client = client;
            return body;
        }
    } hookFactory;
    hookFactory.client = &client;
    client.SetObjectFactory(&hookFactory);
    NetworkObject* body = client.Instantiate("player_mp", {1, 0, 0}, {});
    ASSERT_TRUE(body);
    // The id is the actor number shifted by 16 bits plus a serial: 1 << 16 | 1 = 65537. The client
    // forms it without asking the server.
    EXPECT_EQ(body->Identity().netId, 1 << 16 | 1);
    EXPECT_EQ(static_cast<CallsFromHook::Body*>(body)->seen, "65537,1,own");
    // Expect takes the front of the queue, so these two lines fix the order: the creation, then
    // the call from its hook. Reversed, the others would get a call for an object they do not
    // know.
    EXPECT_TRUE(server.Expect(client, OpCode::Instantiate));
    EXPECT_TRUE(server.Expect(client, OpCode::RaiseCall));
    // The second object gets serial 2 and thus 65538; serials are not reused while the first one
    // lives.
    EXPECT_EQ(client.Instantiate("player_mp", {}, {})->Identity().netId, 1 << 16 | 2);
}

TEST_F(ScriptTest, OnlyTheOwnerDestroysAndItsObjectGoesAtOnce) {
    InRoomWithTwo();
    server.Send(Instantiated(5, 2, 2 << 16 | 1));
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.FindObject(2 << 16 | 1); }));
    EXPECT_EQ(factory.journal.back(), "created player_mp 131073 owner 2 remote");
    // The object belongs to actor 2, so the request is refused and, as the next Expect shows,
    // nothing is sent.
    EXPECT_FALSE(client.Destroy(2 << 16 | 1));
    NetworkObject* own = client.Instantiate("player_mp", {}, {});
    ASSERT_TRUE(own);
    const std::int32_t id = own->Identity().netId;
    ASSERT_TRUE(client.Destroy(id));
    // Gone before any answer from the server. The pointer own is dangling from here on, which is
    // why the id was copied first.
    EXPECT_EQ(client.FindObject(id), nullptr);
    EXPECT_EQ(factory.journal.back(), "destroyed 65537");
    ASSERT_TRUE(server.Expect(client, OpCode::Instantiate));
    const auto destroy = server.Expect(client, OpCode::Destroy);
    ASSERT_TRUE(destroy);
    EXPECT_EQ(*destroy->params.Find(param::kNetId), Value(id));

    Message gone = RoomEvent(OpCode::Destroyed, 6, 2);
    gone.params.Set(param::kNetId, 2 << 16 | 1);
    server.Send(gone);
    // The owner's own destruction arrives as an event and removes the copy that our Destroy could
    // not.
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !client.FindObject(2 << 16 | 1); }));
}

TEST_F(ScriptTest, ALateJoinerGetsTheCachedCreationsThenTheBufferedCallsAfterJoining) {
    ASSERT_TRUE(server.Greet(client));
    Rules rules;
    ASSERT_TRUE(client.RegisterSceneObject(kRules, rules));
    struct AtJoin : RoomCallbacks {
        JournalFactory* factory;
        // Writes into the same journal as the objects, so the place of "joined" among the
        // creations can be checked.
        void OnJoinedRoom() override { factory->journal.push_back("joined"); }
    } atJoin;
    atJoin.factory = &factory;
    client.AddCallbackTarget(atJoin);
    Message snapshot = Snapshot(9, 3, 1, {{1, "Ana", {}}, {2, "Bo", {}}, {3, "Us", {}}});
    ASSERT_TRUE(server.Enter(client, snapshot, false));
    // The replayed events carry their original numbers 4, 7 and 8, all below the snapshot's 9.
    // They must still be applied and not dropped as old.
    server.Send(Instantiated(4, 1, 1 << 16 | 1, true));
    server.Send(Instantiated(7, 2, 2 << 16 | 3, true));
    server.Send(CallRaised(8, 1, kRules, 0, "StartGame", {}, true));
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !rules.heard.empty(); }));
    // 131075 is 2 << 16 | 3: the replay keeps the owner's serial and does not number the objects
    // afresh.
    EXPECT_THAT(factory.journal, ElementsAre("joined", "created player_mp 65537 owner 1 remote", "created player_mp 131075 owner 2 remote"));
    EXPECT_THAT(rules.heard, ElementsAre("start"));
}

TEST_F(ScriptTest, TransformsKeepTheNewestOfKnownObjectsFromTheirOwner) {
    InRoomWithTwo();
    const std::int32_t bo = 2 << 16 | 1;
    server.Send(Instantiated(5, 2, bo));
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.FindObject(bo); }));
    server.Send(Transform(2, bo, 100, {1, 0, 0}), Channel::Unreliable);
    // An id for which no object exists. Its pose must not be stored for later either.
    server.Send(Transform(2, 2 << 16 | 9, 100, {9, 0, 0}), Channel::Unreliable);
    server.Send(Transform(1, bo, 150, {7, 0, 0}), Channel::Unreliable);  // not the owner
    server.Send(Transform(2, bo, 120, {2, 0, 0}), Channel::Unreliable);
    // The pointer is tested first, because LatestTransform returns null until a pose has been
    // accepted.
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.LatestTransform(bo) && client.LatestTransform(bo)->timeMs == 120; }));
    // Sent later but stamped 110, below the 120 already held: the time in the pose decides, not
    // the order of arrival.
    server.Send(Transform(2, bo, 110, {3, 0, 0}), Channel::Unreliable);
    server.PumpAWhile(client);
    EXPECT_EQ(client.LatestTransform(bo)->position, (Vec3{2, 0, 0}));
    EXPECT_EQ(client.LatestTransform(2 << 16 | 9), nullptr);

    NetworkObject* own = client.Instantiate("player_mp", {}, {});
    ASSERT_TRUE(client.SendTransform(own->Identity().netId, 5, {4, 5, 6}, {}));
    EXPECT_FALSE(client.SendTransform(bo, 5, {}, {})) << "only the owner sends";
    EXPECT_FALSE(client.SendTransform(own->Identity().netId, 6, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {}))
        << "a pose the wire cannot hold";
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !server.transforms.empty(); }));
    // Packed: the serial of our own object (the server stamps the owner), the time, the pose.
    const PackedPose* sent = server.transforms.front().params.Find(param::kPose)->As<PackedPose>();
    ASSERT_NE(sent, nullptr);
    // The wire holds just the serial, so the full id has to be rebuilt from the sender's actor
    // number, 1 here.
    EXPECT_EQ(MakeNetId(1, sent->serial), own->Identity().netId);
    EXPECT_EQ(sent->timeMs, 5);
    EXPECT_EQ(UnpackPosition(*sent), (Vec3{4, 5, 6}));
    // Three sends were tried and one went out: the foreign object and the NaN position were
    // refused before sending.
    EXPECT_EQ(server.transforms.size(), 1u);
}

// --- the scene hold (O5) ---

struct Loader : SceneLoader {
    std::vector<std::int32_t> asked;
    void LoadScene(std::int32_t index) override { asked.push_back(index); }
};

TEST_F(ScriptTest, DuringTheHoldEventsWaitInOrderAndTransformsAreDropped) {
    InRoomWithTwo();
    Loader loader;
    client.SetSceneLoader(&loader);
    // Without following, the client would not ask the loader when the room changes its scene.
    client.SetSceneFollow(true);
    const std::int32_t bo = 2 << 16 | 1;
    server.Send(Instantiated(5, 2, bo));
    // The object must exist before the hold begins. Otherwise the transform below would be dropped
    // for an unknown id and the check would prove nothing.
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.FindObject(bo); }));

    Message change = RoomEvent(OpCode::SceneChange, 6, 1);
    change.params.Set(param::kSceneIndex, 3);
    // Scene sequence 1 marks the new scene. Calls carry such a number as well, which tells the two
    // scenes' calls apart.
    change.params.Set(param::kSceneSeq, 1);
    server.Send(change);
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !loader.asked.empty(); }));
    EXPECT_THAT(loader.asked, ElementsAre(3));
    EXPECT_TRUE(client.HoldingForScene());

    Rules rules;  // the map's rules object, made by the new scene
    server.Send(PropertiesChanged(7, 2, 0, 0, One("rndend", false)));
    server.Send(CallRaised(8, 1, kRules, 1, "StartGame", {}));
    server.Send(CallRaised(9, 1, kRules, 0, "OnPlayerDeath", {Value(1), Value(2), Value(false)}));  // the old scene's
    // Poses are not queued like the events, since a held one would be out of date by the time the
    // scene runs.
    server.Send(Transform(2, bo, 100, {1, 0, 0}), Channel::Unreliable);
    server.PumpAWhile(client, 40);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(client.LatestTransform(bo), nullptr);

    // Registered before the scene is reported as started, so the held call finds its object. The
    // other way round it could be delivered to nobody.
    ASSERT_TRUE(client.RegisterSceneObject(kRules, rules));
    client.ReportSceneStarted();
    EXPECT_TRUE(recorder.calls.empty()) << "held events go at the next Service";
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !rules.heard.empty(); }));
    // The held property change is announced after the hold, not lost.
    EXPECT_THAT(recorder.calls, ElementsAre("OnRoomPropertiesUpdate"));
    // StartGame carried scene sequence 1 and is delivered. OnPlayerDeath carried 0, belongs to the
    // scene that is gone and is dropped, though the object has a handler for it.
    EXPECT_THAT(rules.heard, ElementsAre("start"));
    EXPECT_THAT(loader.asked, ElementsAre(3));
}

TEST_F(ScriptTest, FollowingFromTheSnapshotLoadsTheRoomsSceneAndHoldsTheReplay) {
    ASSERT_TRUE(server.Greet(client));
    Loader loader;
    client.SetSceneLoader(&loader);
    struct FollowOnJoin : RoomCallbacks {
        RoomClient* client;
        // Following is switched on inside the join callback. The client must then load the scene
        // named in the snapshot at once, as no SceneChange event will come for it.
        void OnJoinedRoom() override { client->SetSceneFollow(true); }
    } follow;
    follow.client = &client;
    client.AddCallbackTarget(follow);
    Message snapshot = Snapshot(9, 2, 1, {{1, "Ana", {}}, {2, "Us", {}}});
    snapshot.params.Set(param::kSceneIndex, 4);
    snapshot.params.Set(param::kSceneSeq, 2);
    ASSERT_TRUE(client.JoinRoom("r1"));
    ASSERT_TRUE(server.Expect(client, OpCode::JoinRoom));
    // Snapshot and replayed creation go out back to back with no pump in between, so the creation
    // is already on its way when the client enters the room and starts to hold.
    server.Send(snapshot);
    server.Send(Instantiated(3, 1, 1 << 16 | 1, true));
    ASSERT_TRUE(server.PumpUntil(client, [&] { return !loader.asked.empty(); }));
    server.PumpAWhile(client);
    EXPECT_THAT(loader.asked, ElementsAre(4));
    // The creation has had time to arrive, but the object does not exist until the scene has
    // started.
    EXPECT_EQ(client.FindObject(1 << 16 | 1), nullptr);
    client.ReportSceneStarted();
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.FindObject(1 << 16 | 1); }));
}

TEST_F(ScriptTest, TheMasterLoadingTheCurrentOrLoadingSceneSendsNothing) {
    InRoomWithTwo();
    Loader loader;
    client.SetSceneLoader(&loader);
    client.SetSceneFollow(true);
    ASSERT_TRUE(client.LoadScene(3));
    // The server has not answered yet, so the client has to remember its own request to refuse the
    // repeat.
    EXPECT_FALSE(client.LoadScene(3)) << "already asked for";
    ASSERT_TRUE(server.Expect(client, OpCode::LoadScene));
    Message change = RoomEvent(OpCode::SceneChange, 5, 1);
    change.params.Set(param::kSceneIndex, 3);
    change.params.Set(param::kSceneSeq, 1);
    server.Send(change);
    ASSERT_TRUE(server.PumpUntil(client, [&] { return client.HoldingForScene(); }));
    EXPECT_FALSE(client.LoadScene(3)) << "loading";
    // Ends the hold, so the third refusal comes from the scene being current and no longer from
    // its loading.
    client.ReportSceneStarted();
    server.PumpAWhile(client);
    EXPECT_FALSE(client.LoadScene(3)) << "current";
    EXPECT_TRUE(client.LoadScene(5));
    server.PumpAWhile(client);
    // The first request was taken by Expect above. The one left is for scene 5, so none of the
    // three refused loads reached the server.
    ASSERT_EQ(server.inbox.size(), 1u);
    EXPECT_EQ(*server.inbox.front().params.Find(param::kSceneIndex), Value(5));
}

}  // namespace
}  // namespace kestrel::rooms::test
