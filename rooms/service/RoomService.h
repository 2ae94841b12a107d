#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rooms/ops/RoomRefusal.h"
#include "rooms/protocol/Message.h"
#include "rooms/server/Room.h"
#include "rooms/service/Delivery.h"
#include "rooms/service/Lobby.h"
#include "rooms/service/LogSink.h"
#include "rooms/service/RateLimiter.h"
#include "rooms/service/ServiceConfig.h"
#include "rooms/service/SessionId.h"

namespace kestrel::rooms {

// The room service without sockets: the handshake, the lobby with its room list and statistics,
// matchmaking, and the rooms. Sessions come in by id with decoded messages; what to send comes
// out as Deliveries (in sending order) and sessions to end as Endings. Time is the caller's
// monotonic clock in ms, so tests run on a fake one. Single-threaded: one caller at a time.
class RoomService {
public:
    RoomService(ServiceConfig config, LogSink& log);

    void Open(SessionId session, std::string_view address);
    // A decoded message from the session; unreliable when it came on channel 1.
    void Receive(SessionId session, const Message& message, bool unreliable, std::int64_t nowMs);
    // Bytes that did not decode: the session is kicked.
    void Undecodable(SessionId session, std::string_view why);
    // The connection is gone (left, timed out, kicked): leaves its room and the lobby.
    void Close(SessionId session, std::string_view cause, std::int64_t nowMs);
    // A sign of life below the messages (the transport heard the peer).
    void Heard(SessionId session, std::int64_t nowMs);
    // Room list deltas, statistics and the silent master's switch.
    void Tick(std::int64_t nowMs);

    // Moves out what is to be sent and ended, in order.
    void TakeOutput(std::vector<Delivery>& deliveries, std::vector<Ending>& endings);

    std::size_t RoomCount() const { return rooms.size(); }
    std::size_t SessionCount() const { return sessions.size(); }
    const Room* FindRoom(const std::string& name) const;

private:
    struct Session {
        SessionId id = 0;
        std::int32_t number = 0;
        std::string address;
        bool accepted = false;
        bool ending = false;
        std::string nickname;
        std::string partition;
        bool inLobby = false;
        std::string room;  // empty: none
        std::int32_t actor = 0;
        TokenBucket propertiesBucket, callsBucket, objectsBucket, roomsBucket, transformsBucket, otherBucket, abuseBucket;
    };
    struct RoomEntry {
        std::unique_ptr<Room> room;
        std::string partition;
        std::uint64_t order = 0;  // creation order: older first
        std::vector<std::pair<std::int32_t, SessionId>> members;  // actor, session
    };

    void OnHello(Session& session, const Message& message, std::int64_t nowMs);
    void OnOperation(Session& session, const Message& message, bool unreliable, std::int64_t nowMs);
    void OnRoomOperation(Session& session, RoomEntry& entry, const Message& message, std::int64_t nowMs);
    void Conclude(Session& session, RoomEntry& entry, const Message& message, RoomRefusal refusal, bool listedChange);
    bool Admit(Session& session, std::uint16_t op, std::uint32_t requestId, std::int64_t nowMs);
    void CreateRoom(Session& session, const Message& message, std::int64_t nowMs);
    void JoinRoom(Session& session, const Message& message, std::int64_t nowMs);
    void JoinRandom(Session& session, const Message& message, std::int64_t nowMs);
    void Enter(Session& session, RoomEntry& entry, const Message& request, std::int64_t nowMs);
    void LeaveRoom(Session& session);
    void JoinLobby(Session& session, std::uint32_t requestId);
    void LeaveLobby(Session& session);

    void Send(SessionId to, Message message);
    void Fail(Session& session, std::uint16_t op, std::uint32_t requestId, RoomRefusal refusal, std::string_view why);
    void ErrorInfo(Session& session, std::uint16_t op, std::uint32_t requestId, std::string_view why);
    void Kick(Session& session, std::string_view why);
    void Deliver(RoomEntry& entry, std::vector<Outbound>& out);
    void Touch(const RoomEntry& entry);
    void SendRoomList(const std::vector<SessionId>& to, bool full, Array entries);
    Message AppStats(const std::string& partition) const;
    Message ConnectedToMaster(std::int64_t nowMs) const;
    std::string Who(const Session& session) const;
    Session* FindSession(SessionId id);
    RoomEntry* FindEntry(const std::string& name);

    ServiceConfig config;
    LogSink& log;
    std::unordered_map<SessionId, Session> sessions;
    std::unordered_map<std::string, RoomEntry> rooms;
    Lobby lobby;
    std::int32_t nextSession = 1;
    std::uint64_t nextRoom = 1;
    std::int64_t lastStatsMs = 0;
    std::vector<Delivery> deliveries;
    std::vector<Ending> endings;
    std::vector<Outbound> scratch;
};

}  // namespace kestrel::rooms
