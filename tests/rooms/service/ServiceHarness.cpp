/*
 * Drives the room service without sockets and keeps what it sends, so that tests can read it
 * session by session. Each action hands its input to the service at the fake time and then pumps:
 * the output is taken, passed through the encoder and decoder, and filed in the inbox of each
 * receiver. The queries only read those inboxes and the recorded endings. A test that calls the
 * service directly sees nothing until the next action pumps.
 */
#include "tests/rooms/service/ServiceHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rooms/ops/Handshake.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"

namespace kestrel::rooms::test {

// Counts lines that contain the text, so a line that has it twice counts once.
std::size_t KeptLog::Count(std::string_view part) const {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

Table Props(std::initializer_list<std::pair<const char*, Value>> entries) {
    Table table;
    for (const auto& [key, value] : entries) table.Set(key, value);
    return table;
}

// The log is declared before the service in the class, so it already exists when the service is
// given it.
ServiceHarness::ServiceHarness(ServiceConfig config) : service(std::move(config), log) {}

// Takes everything the service has queued. One delivery may name several sessions, and each gets
// its own copy of the decoded message.
void ServiceHarness::Pump() {
    std::vector<Delivery> deliveries;
    std::vector<Ending> endings;
    service.TakeOutput(deliveries, endings);
    const MessageEncoder encoder;
    const MessageDecoder decoder;
    std::vector<std::uint8_t> bytes;
    for (const Delivery& delivery : deliveries) {
        if (auto error = encoder.Encode(delivery.message, bytes)) {
            // Reports the failure without stopping the test. The message is then skipped, so it
            // reaches no inbox.
            ADD_FAILURE() << "unencodable " << OpCodeName(delivery.message.opCode) << ": " << error->Text();
            continue;
        }
        Message decoded;
        if (auto error = decoder.Decode(bytes, MessageSource::Server, decoded)) {
            ADD_FAILURE() << "undecodable " << OpCodeName(delivery.message.opCode) << ": " << error->Text();
            continue;
        }
        for (SessionId to : delivery.to) {
            inbox[to].push_back(decoded);
            if (delivery.unreliable) ++unreliable[to];
        }
    }
    // Endings pile up over the whole test, and ClearInboxes leaves them alone.
    ended.insert(ended.end(), endings.begin(), endings.end());
}

SessionId ServiceHarness::Greet(const std::string& nickname, const std::string& appVersion) {
    const SessionId session = nextSession++;
    service.Open(session, "127.0.0.1:" + std::to_string(40000 + session));
    Hello hello;
    hello.appId = "kestrel";
    hello.nickname = nickname;
    hello.appVersion = appVersion;
    service.Receive(session, WriteHello(hello), false, now);
    Pump();
    auto& messages = inbox[session];
    // Checks the exact content of the inbox, which works because every session id is new and its
    // inbox starts empty.
    EXPECT_EQ(Ops(session), (std::vector<std::uint16_t>{Op(OpCode::Accept), Op(OpCode::AppStats)}));
    messages.clear();
    return session;
}

void ServiceHarness::Send(SessionId session, OpCode op, Table params, std::uint32_t requestId, bool onUnreliable) {
    Message message;
    message.opCode = Op(op);
    message.requestId = requestId;
    message.params = std::move(params);
    service.Receive(session, message, onUnreliable, now);
    Pump();
}

// The clock moves in a single step with one tick at the end, so timers that fall due in between
// are all handled at the final time.
void ServiceHarness::Advance(std::int64_t ms) {
    now += ms;
    service.Tick(now);
    Pump();
}

void ServiceHarness::Close(SessionId session) {
    service.Close(session, "Timeout", now);
    Pump();
}

// Creating also enters the room, so both answers are expected. If no RoomCreated came, the test is
// marked failed and the name returned is empty.
std::string ServiceHarness::Create(SessionId session, Table properties, std::vector<std::string> lobbyKeys, std::int32_t maxPlayers) {
    Table params;
    params.Set(param::kMaxPlayers, maxPlayers);
    params.Set(param::kOpen, true);
    params.Set(param::kVisible, true);
    params.Set(param::kRoomProperties, std::move(properties));
    Array keys;
    for (auto& key : lobbyKeys) keys.emplace_back(key);
    params.Set(param::kLobbyKeys, std::move(keys));
    Send(session, OpCode::CreateRoom, std::move(params), 1);
    const Message* created = Last(session, OpCode::RoomCreated);
    EXPECT_TRUE(created && Last(session, OpCode::JoinedRoom));
    return created ? *Param(*created, param::kRoomName).As<std::string>() : std::string();
}

void ServiceHarness::Join(SessionId session, const std::string& room) {
    Table params;
    params.Set(param::kRoomName, room);
    Send(session, OpCode::JoinRoom, std::move(params), 2);
    EXPECT_TRUE(Last(session, OpCode::JoinedRoom)) << room;
}

// Returns copies, which stay valid after the inboxes are cleared or grow.
std::vector<Message> ServiceHarness::Of(SessionId session, OpCode op) const {
    std::vector<Message> found;
    auto it = inbox.find(session);
    if (it == inbox.end()) return found;
    for (const Message& m : it->second)
        if (m.opCode == Op(op)) found.push_back(m);
    return found;
}

// Searches from the newest message back. The pointer leads into the inbox, so it holds only until
// that session gets another message or the inboxes are cleared. It is null if there is no such
// message.
const Message* ServiceHarness::Last(SessionId session, OpCode op) const {
    auto it = inbox.find(session);
    if (it == inbox.end()) return nullptr;
    for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
        if (m->opCode == Op(op)) return &*m;
    return nullptr;
}

std::vector<std::uint16_t> ServiceHarness::Ops(SessionId session) const {
    std::vector<std::uint16_t> ops;
    auto it = inbox.find(session);
    if (it != inbox.end())
        for (const Message& m : it->second) ops.push_back(m.opCode);
    return ops;
}

void ServiceHarness::ClearInboxes() {
    inbox.clear();
    unreliable.clear();
}

bool ServiceHarness::Ended(SessionId session, SessionEnd why) const {
    return std::any_of(ended.begin(), ended.end(), [&](const Ending& e) { return e.session == session && e.why == why; });
}

std::size_t ServiceHarness::UnreliableCount(SessionId session) const {
    auto it = unreliable.find(session);
    return it == unreliable.end() ? 0 : it->second;
}

}  // namespace kestrel::rooms::test
