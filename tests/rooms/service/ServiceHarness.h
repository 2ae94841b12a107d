#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/Value.h"
#include "rooms/service/RoomService.h"
#include "tests/rooms/MessageParams.h"

namespace kestrel::rooms::test {

// Keeps every line, for tests that check what was logged.
class KeptLog final : public LogSink {
public:
    void Write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
    std::size_t Count(std::string_view part) const;
    std::vector<std::string> lines;
};

// The socket-free service on a fake clock, with each session's inbox in arrival order. Every
// message the service sends is encoded and decoded again on the way, so it is known to travel.
class ServiceHarness {
public:
    explicit ServiceHarness(ServiceConfig config = {});

    // Opens a session and greets with this nickname; the Accept and first AppStats are consumed.
    SessionId Greet(const std::string& nickname, const std::string& appVersion = "1");
    void Send(SessionId session, OpCode op, Table params = {}, std::uint32_t requestId = 0, bool unreliable = false);
    // Moves the clock and ticks the service.
    void Advance(std::int64_t ms);
    void Close(SessionId session);

    // Creates a room with the game's options and returns its name.
    std::string Create(SessionId session, Table properties = {}, std::vector<std::string> lobbyKeys = {}, std::int32_t maxPlayers = 10);
    void Join(SessionId session, const std::string& room);

    std::vector<Message>& Inbox(SessionId session) { return inbox[session]; }
    std::vector<Message> Of(SessionId session, OpCode op) const;
    const Message* Last(SessionId session, OpCode op) const;
    std::vector<std::uint16_t> Ops(SessionId session) const;
    void ClearInboxes();
    bool Ended(SessionId session, SessionEnd why) const;
    // Every message of a session that went on channel 1.
    std::size_t UnreliableCount(SessionId session) const;

    KeptLog log;
    RoomService service;
    std::int64_t now = 1000;

private:
    void Pump();

    std::map<SessionId, std::vector<Message>> inbox;
    std::map<SessionId, std::size_t> unreliable;
    std::vector<Ending> ended;
    SessionId nextSession = 1;
};

Table Props(std::initializer_list<std::pair<const char*, Value>> entries);

}  // namespace kestrel::rooms::test
