#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rooms/client/RoomClient.h"
#include "rooms/ops/OpCode.h"
#include "rooms/protocol/Message.h"
#include "rooms/transport/ServerTransport.h"

namespace kestrel::rooms::test {

TransportConfig FastTransport();

// A real server transport on loopback that the test scripts message by message: what the client
// sends lands in inbox, what the test sends goes out as the contract's messages.
class FakeRoomServer {
public:
    FakeRoomServer();

    std::uint16_t Port() const { return transport->Port(); }
    ConnectSettings Settings() const;

    // Services the server and the client in turn until done holds; bounded in rounds and time.
    bool PumpUntil(RoomClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3));
    // A few rounds, for "nothing more arrives".
    void PumpAWhile(RoomClient& client, int rounds = 20);
    // The client's next reliable message, which must be op; none when another or nothing came.
    std::optional<Message> Expect(RoomClient& client, OpCode op);

    void Send(const Message& message, Channel channel = Channel::Reliable);
    void SendRaw(const std::vector<std::uint8_t>& bytes);
    void Drop(DisconnectCause cause) { transport->Disconnect(peer, cause); }

    // Connects the client, answers its hello with Accept and AppStats(players online).
    bool Greet(RoomClient& client, std::int32_t playersOnline = 0);
    // Takes the client's create (or join when create is false) and puts it into a room with the
    // given snapshot; the client is actor `you`.
    bool Enter(RoomClient& client, const Message& snapshot, bool create = true);

    std::deque<Message> inbox;
    std::deque<Message> transforms;

private:
    std::unique_ptr<ServerTransport> transport;
    PeerId peer;
    bool connected = false;
    std::vector<TransportEvent> events;
};

// Server messages of the contract.
Message ServerMessage(OpCode op, std::int32_t sender = 0, std::uint32_t requestId = 0);
Message RoomEvent(OpCode op, std::int64_t seq, std::int32_t sender);
struct SnapshotPlayer {
    std::int32_t actor;
    const char* nickname;
    Table properties;
};
Message Snapshot(std::int64_t seq, std::int32_t you, std::int32_t master, const std::vector<SnapshotPlayer>& players,
                 Table roomProperties = {});
Message PropertiesChanged(std::int64_t seq, std::int32_t sender, std::uint32_t requestId, std::int32_t target, Table props);
Message Instantiated(std::int64_t seq, std::int32_t owner, std::int32_t netId, bool replayed = false);
Message CallRaised(std::int64_t seq, std::int32_t sender, std::int32_t netId, std::int32_t sceneSeq, const char* method, Array args,
                   bool replayed = false);
Message Transform(std::int32_t owner, std::int32_t netId, std::int32_t timeMs, Vec3 position);
Table One(const char* key, Value value);

}  // namespace kestrel::rooms::test
