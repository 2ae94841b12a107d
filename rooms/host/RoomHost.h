#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/server/Room.h"
#include "rooms/transport/ServerTransport.h"

namespace kestrel::rooms {

// Rooms served over a ServerTransport on the caller's thread: each Service call takes what
// arrived, applies it to the rooms in arrival order and sends what they return. So far: the
// handshake, create, join, leave, property writes and calls.
class RoomHost {
public:
    static std::unique_ptr<RoomHost> Create(const ServerConfig& config, std::string appId, std::string& error);

    std::uint16_t Port() const { return transport->Port(); }
    void Service(std::uint32_t timeoutMs);
    std::size_t RoomCount() const { return rooms.size(); }

private:
    struct Session {
        PeerId peer;
        std::int32_t number = 0;
        bool accepted = false;
        std::string nickname;
        std::size_t room = 0;  // index + 1 into rooms; 0: none
        std::int32_t actor = 0;
    };

    RoomHost(std::unique_ptr<ServerTransport> transport, std::string appId);
    Session* Find(PeerId peer);
    void OnMessage(Session& session, const Message& message);
    void OnHello(Session& session, const Message& message);
    void Enter(Session& session, std::size_t roomIndex, std::uint16_t op, std::uint32_t requestId);
    void LeaveRoom(Session& session);
    void Fail(Session& session, std::uint16_t op, std::uint32_t requestId, RoomRefusal refusal);
    void SendTo(PeerId peer, const Message& message);
    void Deliver(std::size_t roomIndex, const std::vector<Outbound>& out);
    std::int64_t NowMs() const;

    std::unique_ptr<ServerTransport> transport;
    std::string appId;
    MessageDecoder decoder;
    MessageEncoder encoder;
    std::vector<Session> sessions;
    // Emptied rooms stay as tombstones, so indices held by sessions stay valid.
    std::vector<std::unique_ptr<Room>> rooms;
    std::int32_t nextSession = 1;
    std::int64_t nextRoomName = 1;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::vector<TransportEvent> events;
    std::vector<std::uint8_t> bytes;
};

}  // namespace kestrel::rooms
