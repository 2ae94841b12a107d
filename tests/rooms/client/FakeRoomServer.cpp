/*
 * Plays the server's side of the protocol by hand over a real transport. The pump services the
 * transport and the client in turn on one thread, decodes what arrives and sorts it by channel
 * into two queues. Tests take messages from those queues and answer with messages built by the
 * free functions at the end. Nothing moves between the two sides unless a pump runs, so a send has
 * to be followed by one before its effect can be checked.
 */
#include "FakeRoomServer.h"

#include <stdexcept>
#include <string>

#include "rooms/ops/Handshake.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"

namespace kestrel::rooms::test {

// Short timeouts let a lost connection show up while a test is still pumping: the 800 ms maximum
// fits well inside PumpUntil's default of 3 seconds.
TransportConfig FastTransport() {
    TransportConfig config;
    config.timeoutMinimumMs = 300;
    config.timeoutMaximumMs = 800;
    config.pingIntervalMs = 100;
    return config;
}

FakeRoomServer::FakeRoomServer() {
    ServerConfig config;
    config.maxPeers = 4;
    config.transport = FastTransport();
    std::string error;
    transport = ServerTransport::Create(config, error);
    // Throws, because a constructor has no other way to report that the transport could not be
    // created.
    if (!transport) throw std::runtime_error(error);
}

ConnectSettings FakeRoomServer::Settings() const {
    ConnectSettings settings;
    settings.port = Port();
    settings.appId = "kestrel";
    return settings;
}

// Tests done before servicing anything, so a condition that already holds returns at once with no
// message moved. After the last round done gets one more try.
bool FakeRoomServer::PumpUntil(RoomClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (int round = 0; round < 3000 && std::chrono::steady_clock::now() < deadline; ++round) {
        if (done()) return true;
        transport->Service(1, events);
        for (const TransportEvent& event : events) {
            if (event.type == TransportEventType::Connected) {
                // The newest connection becomes the peer that Send, SendRaw and Drop address,
                // which lets one server take the same client several times in a row.
                peer = event.peer;
                connected = true;
            } else if (event.type == TransportEventType::Disconnected) {
                connected = false;
            } else {
                Message message;
                // Decode returns something truthy on failure. A client message that does not
                // decode ends the test with an exception and never reaches a queue.
                if (MessageDecoder().Decode(event.payload, MessageSource::Client, message)) throw std::runtime_error("undecodable");
                (event.channel == Channel::Reliable ? inbox : transforms).push_back(std::move(message));
            }
        }
        client.Service();
    }
    return done();
}

void FakeRoomServer::PumpAWhile(RoomClient& client, int rounds) {
    int n = 0;
    // The count is the condition: with rounds = 20 it first exceeds 20 on the 21st check, after 20
    // serviced rounds.
    PumpUntil(client, [&] { return ++n > rounds; });
}

std::optional<Message> FakeRoomServer::Expect(RoomClient& client, OpCode op) {
    if (!PumpUntil(client, [&] { return !inbox.empty(); })) return std::nullopt;
    Message message = std::move(inbox.front());
    // The message is taken off the queue even when its op code turns out wrong, so a failed Expect
    // still consumes it.
    inbox.pop_front();
    if (message.opCode != static_cast<std::uint16_t>(op)) return std::nullopt;
    return message;
}

void FakeRoomServer::Send(const Message& message, Channel channel) {
    std::vector<std::uint8_t> bytes;
    if (MessageEncoder().Encode(message, bytes)) throw std::runtime_error("unencodable");
    transport->Send(peer, channel, bytes);
    // Flushed right away, so messages sent one after another do not wait for the next pump.
    transport->Flush();
}

// Bypasses the encoder, so a test can send bytes that form no valid message.
void FakeRoomServer::SendRaw(const std::vector<std::uint8_t>& bytes) {
    transport->Send(peer, Channel::Reliable, bytes);
    transport->Flush();
}

// Walks the client through the greeting in protocol order: hello, accept, statistics. Returns
// false at the first step that does not happen.
bool FakeRoomServer::Greet(RoomClient& client, std::int32_t playersOnline) {
    if (!client.Connect(Settings())) return false;
    if (!Expect(client, OpCode::Hello)) return false;
    Send(WriteAccept({1, 1000}));
    Message stats = ServerMessage(OpCode::AppStats);
    stats.params.Set(param::kPlayersOnline, playersOnline);
    stats.params.Set(param::kRoomCount, 1);
    stats.params.Set(param::kPlayersInRooms, 0);
    Send(stats);
    // Both conditions are needed: the player count comes in a message after the accept, and with
    // the default of 0 the count alone proves nothing.
    return PumpUntil(client, [&] { return client.Phase() == ClientPhase::OnMaster && client.Stats().playersOnline == playersOnline; });
}

bool FakeRoomServer::Enter(RoomClient& client, const Message& snapshot, bool create) {
    if (create) {
        if (!client.CreateRoom({})) return false;
        const auto request = Expect(client, OpCode::CreateRoom);
        if (!request) return false;
        // Carries the id of the client's own request, which ties the answer to it.
        Message created = ServerMessage(OpCode::RoomCreated, 0, request->requestId);
        created.params.Set(param::kRoomName, "r1");
        Send(created);
    } else {
        // A join gets no separate answer first; the snapshot alone puts the client into the room.
        if (!client.JoinRoom("r1") || !Expect(client, OpCode::JoinRoom)) return false;
    }
    Send(snapshot);
    return PumpUntil(client, [&] { return client.InRoom(); });
}

Message ServerMessage(OpCode op, std::int32_t sender, std::uint32_t requestId) {
    Message message;
    message.opCode = static_cast<std::uint16_t>(op);
    message.sender = sender;
    message.requestId = requestId;
    return message;
}

Message RoomEvent(OpCode op, std::int64_t seq, std::int32_t sender) {
    Message message = ServerMessage(op, sender);
    message.params.Set(param::kRoomSeq, seq);
    return message;
}

// Builds the JoinedRoom message with the complete state of room "r1". The seq given here is the
// point from which a test numbers its later room events.
Message Snapshot(std::int64_t seq, std::int32_t you, std::int32_t master, const std::vector<SnapshotPlayer>& players, Table roomProperties) {
    Message m = ServerMessage(OpCode::JoinedRoom);
    m.params.Set(param::kRoomSeq, seq);
    m.params.Set(param::kRoomName, "r1");
    m.params.Set(param::kYourActor, you);
    m.params.Set(param::kMaster, master);
    m.params.Set(param::kMaxPlayers, 10);
    m.params.Set(param::kOpen, true);
    m.params.Set(param::kVisible, true);
    m.params.Set(param::kRoomProperties, std::move(roomProperties));
    Array list;
    for (const SnapshotPlayer& p : players) {
        Table player;
        player.Set(param::kActor, p.actor);
        player.Set(param::kNickname, p.nickname);
        player.Set(param::kProperties, p.properties);
        list.emplace_back(std::move(player));
    }
    m.params.Set(param::kPlayers, std::move(list));
    // For you = 1 this gives "r1:1:99:mac", the text a test compares with the client's link token.
    m.params.Set(param::kLinkToken, "r1:" + std::to_string(you) + ":99:mac");
    return m;
}

// A target of 0 addresses the room's properties, another number that actor's. A requestId taken
// from the client's write makes this its echo; 0 makes it someone else's change.
Message PropertiesChanged(std::int64_t seq, std::int32_t sender, std::uint32_t requestId, std::int32_t target, Table props) {
    Message m = RoomEvent(OpCode::PropertiesChanged, seq, sender);
    m.requestId = requestId;
    m.params.Set(param::kTargetActor, target);
    m.params.Set(param::kProperties, std::move(props));
    return m;
}

Message Instantiated(std::int64_t seq, std::int32_t owner, std::int32_t netId, bool replayed) {
    Message m = RoomEvent(OpCode::Instantiated, seq, owner);
    m.params.Set(param::kNetId, netId);
    m.params.Set(param::kTemplate, "player_mp");
    m.params.Set(param::kPosition, Vec3{1, 2, 3});
    m.params.Set(param::kRotation, Quat{});
    // The key is left out unless the event is replayed, so a live creation carries no flag at all.
    if (replayed) m.params.Set(param::kReplayed, true);
    return m;
}

Message CallRaised(std::int64_t seq, std::int32_t sender, std::int32_t netId, std::int32_t sceneSeq, const char* method, Array args,
                   bool replayed) {
    Message m = RoomEvent(OpCode::CallRaised, seq, sender);
    m.params.Set(param::kNetId, netId);
    m.params.Set(param::kSceneSeq, sceneSeq);
    m.params.Set(param::kMethod, method);
    m.params.Set(param::kCallTarget, 0);
    m.params.Set(param::kArgs, std::move(args));
    if (replayed) m.params.Set(param::kReplayed, true);
    return m;
}

// The message names its owner as sender and packs just the low 16 bits of the id: 131073 (2 << 16
// | 1) travels as serial 1. The result of PackPose is dereferenced unchecked, so pass a position
// it can pack.
Message Transform(std::int32_t owner, std::int32_t netId, std::int32_t timeMs, Vec3 position) {
    Message m = ServerMessage(OpCode::TransformSync, owner);
    m.params.Set(param::kPose, *PackPose(static_cast<std::uint16_t>(netId & 0xFFFF), timeMs, position, Quat{}));
    return m;
}

Table One(const char* key, Value value) {
    Table t;
    t.Set(key, std::move(value));
    return t;
}

}  // namespace kestrel::rooms::test
