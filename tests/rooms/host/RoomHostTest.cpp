/*
 * Runs a real RoomHost and several bare clients over loopback, all on the test's own thread.
 * Nothing moves unless PumpUntil is running: it services the host, then each peer, and appends
 * decoded messages to that peer's received list, where tests look them up by op code. The usual
 * order is Greeted to connect and say hello, then CreateRoom or JoinRoom, then a Send followed by
 * a PumpUntil that waits for its effect. Sending alone does not show a result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rooms/host/RoomHost.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/protocol/Value.h"
#include "rooms/transport/ClientTransport.h"

namespace kestrel::rooms {
namespace {

constexpr char kApp[] = "kestrel";

// A bare client speaking messages, keeping every one it receives in order.
struct Peer {
    std::unique_ptr<ClientTransport> transport;
    std::vector<Message> received;
    std::size_t unreliable = 0;
    bool connected = false;
    bool muted = false;  // stops servicing, as a backgrounded phone does
    DisconnectCause cause = DisconnectCause::None;

    // Encode returns an error, so false means success. The ASSERTs leave only this function, not
    // the test that called it; a failed send then also shows up as a wait that runs out.
    void Send(const Message& message, Channel channel = Channel::Reliable) {
        std::vector<std::uint8_t> bytes;
        ASSERT_FALSE(MessageEncoder().Encode(message, bytes));
        ASSERT_TRUE(transport->Send(channel, bytes));
    }
    std::size_t Count(OpCode op) const {
        std::size_t n = 0;
        for (const Message& m : received) n += m.opCode == static_cast<std::uint16_t>(op) ? 1 : 0;
        return n;
    }
    // Returns the earliest match, so a second message of the same kind is not seen here; use Count
    // for that. The pointer goes into received and may dangle once another PumpUntil appends to
    // the vector.
    const Message* Find(OpCode op) const {
        for (const Message& m : received)
            if (m.opCode == static_cast<std::uint16_t>(op)) return &m;
        return nullptr;
    }
};

class RoomHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        host = RoomHost::Create({}, kApp, error);
        ASSERT_TRUE(host) << error;
    }

    // Replaces the default host from SetUp. Call it before any peer connects, since Connect uses
    // the port of the host that exists at that time. The old host is destroyed first, so the two
    // never run side by side.
    void StartHost(HostConfig config) {
        std::string error;
        host.reset();
        host = RoomHost::Create(std::move(config), log, error);
        ASSERT_TRUE(host) << error;
    }

    // Starts the connection but does not finish it: connected turns true only during a later
    // PumpUntil. The reference stays valid as more peers are added, because the vector holds
    // pointers and the Peer objects themselves do not move.
    Peer& Connect() {
        std::string error;
        auto& peer = peers.emplace_back(std::make_unique<Peer>());
        peer->transport = ClientTransport::Connect("127.0.0.1", host->Port(), {}, error);
        EXPECT_TRUE(peer->transport) << error;
        return *peer;
    }

    // Services the host and every peer until done holds, bounded in rounds and time.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<TransportEvent> events;
        for (int round = 0; round < 2000 && std::chrono::steady_clock::now() < deadline; ++round) {
            // Tested before any servicing, so a condition that already holds costs no round. It
            // runs once per round, which lets a condition also send messages, as the flood test
            // does.
            if (done()) return true;
            host->Service(1);
            for (auto& peer : peers) {
                // A muted peer is skipped whole: it reads nothing and its transport answers
                // nothing, while its connection object stays open.
                if (!peer->transport || peer->muted) continue;
                peer->transport->Service(1, events);
                for (const TransportEvent& event : events) {
                    if (event.type == TransportEventType::Connected) peer->connected = true;
                    if (event.type == TransportEventType::Disconnected) peer->cause = event.cause;
                    if (event.type != TransportEventType::Received) continue;
                    // Counted on top of being stored, since the Message itself does not keep the
                    // channel it came by.
                    if (event.channel == Channel::Unreliable) ++peer->unreliable;
                    Message message;
                    // Everything the host sends must decode as a server message; a failure is
                    // reported here whatever the test was waiting for.
                    EXPECT_FALSE(MessageDecoder().Decode(event.payload, MessageSource::Server, message));
                    peer->received.push_back(std::move(message));
                }
            }
        }
        // One last look after the limit, because the final round may have brought what was
        // awaited.
        return done();
    }

    // Connects and completes the hello. The wait for connected comes first because the hello is
    // sent over the established link, and the wait for Accept makes the peer ready for room
    // requests.
    Peer& Greeted(const std::string& nickname) {
        Peer& peer = Connect();
        EXPECT_TRUE(PumpUntil([&] { return peer.connected; }));
        peer.Send(WriteHello({kRoomsProtocolVersion, kApp, nickname}));
        EXPECT_TRUE(PumpUntil([&] { return peer.Find(OpCode::Accept) != nullptr; }));
        return peer;
    }

    // Creates a room listing "map" 3 and returns its name.
    std::string CreateRoom(Peer& peer, std::int32_t maxPlayers = 10) {
        Message create{static_cast<std::uint16_t>(OpCode::CreateRoom), 1, 0, {}};
        create.params.Set(param::kMaxPlayers, maxPlayers);
        Table props;
        props.Set("map", 3);
        create.params.Set(param::kRoomProperties, props);
        // Naming "map" as a lobby key is what lets the random join test filter on it.
        create.params.Set(param::kLobbyKeys, Array{Value("map")});
        peer.Send(create);
        EXPECT_TRUE(PumpUntil([&] { return peer.Find(OpCode::JoinedRoom) != nullptr; }));
        // No further pumping happens here, so RoomCreated must have come in by the time JoinedRoom
        // did. Without it the name returned is empty.
        const Message* created = peer.Find(OpCode::RoomCreated);
        return created ? *created->params.Find(param::kRoomName)->As<std::string>() : std::string();
    }

    // Meant for a peer's first room: a JoinedRoom from an earlier one would satisfy the wait at
    // once.
    bool JoinRoom(Peer& peer, const std::string& room) {
        Message join{static_cast<std::uint16_t>(OpCode::JoinRoom), 2, 0, {}};
        join.params.Set(param::kRoomName, room);
        peer.Send(join);
        return PumpUntil([&] { return peer.Find(OpCode::JoinedRoom) != nullptr; });
    }

    // Members are destroyed from the last up: peers, then host, then log, so a host that StartHost
    // gave this log does not outlive it.
    NullLogSink log;
    std::unique_ptr<RoomHost> host;
    std::vector<std::unique_ptr<Peer>> peers;
};

// Builds a request that sets one property of the given actor. The caller picks the request id.
Message Ready(std::int32_t actor, bool ready, std::uint32_t requestId) {
    Message write{static_cast<std::uint16_t>(OpCode::SetProperties), requestId, 0, {}};
    write.params.Set(param::kTargetActor, actor);
    Table props;
    props.Set("plrrdy", ready);
    write.params.Set(param::kProperties, props);
    return write;
}

TEST_F(RoomHostTest, TwoClientsShareARoomAndOneSeesTheOthersPropertyWrite) {
    Peer& ana = Greeted("Ana");
    Peer& bo = Greeted("Bo");

    Message create{static_cast<std::uint16_t>(OpCode::CreateRoom), 1, 0, {}};
    create.params.Set(param::kMaxPlayers, 10);
    ana.Send(create);
    ASSERT_TRUE(PumpUntil([&] { return ana.Find(OpCode::JoinedRoom) != nullptr; }));
    const Value* name = ana.Find(OpCode::RoomCreated)->params.Find(param::kRoomName);
    ASSERT_TRUE(name && name->As<std::string>());

    Message join{static_cast<std::uint16_t>(OpCode::JoinRoom), 2, 0, {}};
    join.params.Set(param::kRoomName, *name);
    bo.Send(join);
    // Waits for both sides: the joiner's own answer and the notice to the player already there.
    ASSERT_TRUE(PumpUntil([&] { return bo.Find(OpCode::JoinedRoom) && ana.Find(OpCode::PlayerJoined); }));
    // Actors are numbered in order of entry: the creator is 1 and also master, the joiner is 2.
    EXPECT_EQ(*bo.Find(OpCode::JoinedRoom)->params.Find(param::kYourActor), Value(2));
    EXPECT_EQ(*bo.Find(OpCode::JoinedRoom)->params.Find(param::kMaster), Value(1));

    Table props;
    props.Set("tmr", 29);  // the master's countdown
    Message write{static_cast<std::uint16_t>(OpCode::SetProperties), 3, 0, {}};
    // Target 0 addresses the room itself and not an actor, whose numbers start at 1.
    write.params.Set(param::kTargetActor, 0);
    write.params.Set(param::kProperties, props);
    ana.Send(write);
    // The writer is told of its own change as well, so ana is waited for along with bo.
    ASSERT_TRUE(PumpUntil([&] { return bo.Find(OpCode::PropertiesChanged) && ana.Find(OpCode::PropertiesChanged); }));
    const Message& changed = *bo.Find(OpCode::PropertiesChanged);
    EXPECT_EQ(changed.sender, 1);
    EXPECT_EQ(*changed.params.Find(param::kProperties)->As<Table>(), props);

    Message call{static_cast<std::uint16_t>(OpCode::RaiseCall), 4, 0, {}};
    // The shift binds tighter than the or: 2 << 16 | 1 is 131073, with bo's actor number in the
    // upper half and 1 in the lower 16 bits.
    call.params.Set(param::kNetId, 2 << 16 | 1);
    call.params.Set(param::kMethod, "RPC_OnDamage");
    call.params.Set(param::kCallTarget, static_cast<std::int32_t>(CallTarget::MasterClient));
    call.params.Set(param::kArgs, Array{Value(500), Value(-1), Value(false)});
    bo.Send(call);
    ASSERT_TRUE(PumpUntil([&] { return ana.Find(OpCode::CallRaised) != nullptr; }));
    EXPECT_EQ(ana.Find(OpCode::CallRaised)->sender, 2);
    EXPECT_EQ(*ana.Find(OpCode::CallRaised)->params.Find(param::kMethod), Value("RPC_OnDamage"));
    // Aimed at the master, the call must not come back to its sender.
    EXPECT_EQ(bo.Find(OpCode::CallRaised), nullptr);
}

TEST_F(RoomHostTest, JoiningAMissingRoomFailsWithNotFound) {
    Peer& ana = Greeted("Ana");
    Message join{static_cast<std::uint16_t>(OpCode::JoinRoom), 9, 0, {}};
    join.params.Set(param::kRoomName, "r404");
    ana.Send(join);
    ASSERT_TRUE(PumpUntil([&] { return ana.Find(OpCode::OpFailed) != nullptr; }));
    const Message& failed = *ana.Find(OpCode::OpFailed);
    // The failure repeats the id of the request, 9, which is how a client can tell which of its
    // requests was refused.
    EXPECT_EQ(failed.requestId, 9u);
    EXPECT_EQ(*failed.params.Find(param::kCode), Value(static_cast<std::int32_t>(RoomRefusal::NotFound)));
}

TEST_F(RoomHostTest, AHelloForAnotherAppIsRejectedAndTheConnectionEnds) {
    Peer& peer = Connect();
    ASSERT_TRUE(PumpUntil([&] { return peer.connected; }));
    peer.Send(WriteHello({kRoomsProtocolVersion, "other", "Ana"}));
    // Waits for the end of the connection and not for the Reject, so the checks below also prove
    // that the Reject arrived before the link closed.
    ASSERT_TRUE(PumpUntil([&] { return peer.transport->State() == ClientState::Disconnected; }));
    Reject reject;
    ASSERT_TRUE(peer.Find(OpCode::Reject));
    ASSERT_FALSE(ReadReject(*peer.Find(OpCode::Reject), reject));
    EXPECT_EQ(reject.cause, RejectCause::UnknownApp);
}

TEST_F(RoomHostTest, TransformsTravelOnTheUnreliableChannelToTheOthers) {
    Peer& ana = Greeted("Ana");
    Peer& bo = Greeted("Bo");
    // The inner call runs first: ana creates the room, then bo joins it by name and becomes actor
    // 2.
    ASSERT_TRUE(JoinRoom(bo, CreateRoom(ana)));
    Message create{static_cast<std::uint16_t>(OpCode::Instantiate), 0, 0, {}};
    create.params.Set(param::kNetId, 2 << 16 | 1);
    create.params.Set(param::kTemplate, "player_mp");
    create.params.Set(param::kPosition, Vec3{});
    create.params.Set(param::kRotation, Quat{});
    bo.Send(create);
    // ana must know of the object before its movement is sent; otherwise the two messages, on
    // different channels, could arrive in either order.
    ASSERT_TRUE(PumpUntil([&] { return ana.Find(OpCode::Instantiated) != nullptr; }));
    Message move{static_cast<std::uint16_t>(OpCode::TransformSync), 0, 0, {}};
    move.params.Set(param::kPose, *PackPose(1, 50, Vec3{1.0f, 2.0f, 3.0f}, Quat{}));
    bo.Send(move, Channel::Unreliable);
    ASSERT_TRUE(PumpUntil([&] { return ana.Find(OpCode::TransformSync) != nullptr; }));
    // Shows that the host relayed the pose on the unreliable channel too. The creation notice
    // before it came reliably and did not add to this count.
    EXPECT_EQ(ana.unreliable, 1u);
    EXPECT_EQ(ana.Find(OpCode::TransformSync)->sender, 2);
}

TEST_F(RoomHostTest, RandomJoinersAtOnceFillOneRoomToItsMaxAndNoFurther) {
    Peer& ana = Greeted("Ana");
    std::vector<Peer*> joiners;
    // Pointers to the peers can be kept across these calls because each Peer has its own
    // allocation.
    for (int i = 0; i < 8; ++i) joiners.push_back(&Greeted("J" + std::to_string(i)));
    CreateRoom(ana, 4);
    Message random{static_cast<std::uint16_t>(OpCode::JoinRandom), 3, 0, {}};
    Table expected;
    expected.Set("map", 3);
    random.params.Set(param::kExpected, expected);
    // All eight requests go out before the host is serviced again, so they compete for the same
    // seats.
    for (Peer* peer : joiners) peer->Send(random);
    // Each joiner must have an answer of either kind; waiting for joins alone would never end, as
    // some have to fail.
    auto answered = [&] {
        for (Peer* peer : joiners)
            if (!peer->Find(OpCode::JoinedRoom) && !peer->Find(OpCode::OpFailed)) return false;
        return true;
    };
    ASSERT_TRUE(PumpUntil(answered));
    int joined = 0;
    for (Peer* peer : joiners) joined += peer->Find(OpCode::JoinedRoom) ? 1 : 0;
    // The room takes 4 and ana holds one seat, so 3 of the 8 get in and 5 are refused.
    EXPECT_EQ(joined, 3);
    EXPECT_EQ(ana.Count(OpCode::PlayerJoined), 3u);
}

TEST_F(RoomHostTest, AMasterThatStopsAnsweringHandsTheRoleOnWhileItStaysInTheRoom) {
    HostConfig config;
    // Pings every 50 ms leave room for about 12 unanswered ones before the 600 ms of silence is
    // up, so a single late answer does not cost the role.
    config.server.transport.pingIntervalMs = 50;
    config.service.masterSilenceMs = 600;
    StartHost(std::move(config));
    Peer& ana = Greeted("Ana");
    Peer& bo = Greeted("Bo");
    ASSERT_TRUE(JoinRoom(bo, CreateRoom(ana)));
    // The host is still serviced along with bo, so from its side ana has merely gone quiet.
    ana.muted = true;
    ASSERT_TRUE(PumpUntil([&] { return bo.Find(OpCode::MasterChanged) != nullptr; }));
    // bo is actor 2 and the only other player, so the role can go nowhere else.
    EXPECT_EQ(*bo.Find(OpCode::MasterChanged)->params.Find(param::kNewMaster), Value(2));
    EXPECT_EQ(bo.cause, DisconnectCause::None);
    ana.muted = false;
    // Once serviced again, ana receives the change over the same connection: losing the role did
    // not cost her the seat or the link.
    ASSERT_TRUE(PumpUntil([&] { return ana.Find(OpCode::MasterChanged) != nullptr; }));
    EXPECT_EQ(ana.transport->State(), ClientState::Connected);
}

TEST_F(RoomHostTest, AFloodIsKickedWhileAnotherRoomsWritesKeepFlowing) {
    Peer& flooder = Greeted("Flood");
    Peer& calm = Greeted("Calm");
    CreateRoom(flooder);
    CreateRoom(calm);
    // Queued in one go before any pumping. Each player is actor 1 in a room of its own, and the
    // value flips with each write: i = 0 gives true, i = 1 false.
    for (std::uint32_t i = 0; i < 400; ++i) flooder.Send(Ready(1, i % 2 == 0, i + 1));
    std::uint32_t written = 0;
    // Works as the wait condition and as the calm player's script: the next write leaves only when
    // the last one has been echoed. At 0 echoes and 0 written it sends the first, at 1 and 1 the
    // second, and so on up to 20.
    auto writeAndSee = [&] {
        if (calm.Count(OpCode::PropertiesChanged) == written && written < 20) {
            ++written;
            calm.Send(Ready(1, written % 2 == 0, 1000 + written));
        }
        return flooder.cause == DisconnectCause::Kicked && calm.Count(OpCode::PropertiesChanged) == 20;
    };
    // Passes only when both hold: the flooder was kicked and all 20 calm writes came back.
    ASSERT_TRUE(PumpUntil(writeAndSee));
    EXPECT_EQ(calm.Count(OpCode::OpFailed), 0u);
    // The flood is not cut off at its first message: at least 40 of the 400 writes take effect
    // before the kick.
    EXPECT_GE(flooder.Count(OpCode::PropertiesChanged), 40u);
}

}  // namespace
}  // namespace kestrel::rooms
