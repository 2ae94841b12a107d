#include "rooms/host/RoomHost.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/ops/ParamReader.h"

namespace kestrel::rooms {
namespace {

constexpr std::uint16_t Op(OpCode code) {
    return static_cast<std::uint16_t>(code);
}

constexpr std::size_t kMaxRoomNameBytes = 32;
constexpr std::size_t kMaxMethodBytes = 64;
constexpr std::size_t kMaxCallArgs = 8;

}  // namespace

std::unique_ptr<RoomHost> RoomHost::Create(const ServerConfig& config, std::string appId, std::string& error) {
    auto transport = ServerTransport::Create(config, error);
    if (!transport) return nullptr;
    return std::unique_ptr<RoomHost>(new RoomHost(std::move(transport), std::move(appId)));
}

RoomHost::RoomHost(std::unique_ptr<ServerTransport> transport, std::string appId)
    : transport(std::move(transport)), appId(std::move(appId)) {}

std::int64_t RoomHost::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

RoomHost::Session* RoomHost::Find(PeerId peer) {
    auto it = std::find_if(sessions.begin(), sessions.end(), [&](const Session& s) { return s.peer == peer; });
    return it == sessions.end() ? nullptr : &*it;
}

void RoomHost::Service(std::uint32_t timeoutMs) {
    transport->Service(timeoutMs, events);
    for (TransportEvent& event : events) {
        if (event.type == TransportEventType::Connected) {
            Session session;
            session.peer = event.peer;
            session.number = nextSession++;
            sessions.push_back(std::move(session));
            continue;
        }
        Session* session = Find(event.peer);
        if (!session) continue;
        if (event.type == TransportEventType::Disconnected) {
            LeaveRoom(*session);
            std::erase_if(sessions, [&](const Session& s) { return s.peer == event.peer; });
            continue;
        }
        Message message;
        if (event.channel != Channel::Reliable || decoder.Decode(event.payload, MessageSource::Client, message)) {
            transport->Disconnect(event.peer, DisconnectCause::Kicked);
            continue;
        }
        OnMessage(*session, message);
    }
    transport->Flush();
}

void RoomHost::OnMessage(Session& session, const Message& message) {
    if (!session.accepted) return OnHello(session, message);
    ParamReader reader(message.params);
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::CreateRoom: {
            if (session.room) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotAllowedInState);
            reader.OnlyKeys({param::kMaxPlayers});
            RoomOptions options;
            options.maxPlayers = reader.Int32(param::kMaxPlayers, 1, 32);
            if (reader.Error()) break;
            rooms.push_back(std::make_unique<Room>("r" + std::to_string(nextRoomName++), std::move(options)));
            return Enter(session, rooms.size() - 1, message.opCode, message.requestId);
        }
        case OpCode::JoinRoom: {
            reader.OnlyKeys({param::kRoomName});
            const std::string name = reader.Name(param::kRoomName, 1, kMaxRoomNameBytes);
            if (reader.Error()) break;
            if (session.room) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotAllowedInState);
            auto it = std::find_if(rooms.begin(), rooms.end(), [&](const auto& room) { return room && room->Name() == name; });
            if (it == rooms.end()) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotFound);
            return Enter(session, static_cast<std::size_t>(it - rooms.begin()), message.opCode, message.requestId);
        }
        case OpCode::LeaveRoom:
            LeaveRoom(session);
            return SendTo(session.peer, Message{Op(OpCode::LeftRoom), message.requestId, 0, {}});
        case OpCode::SetProperties: {
            reader.OnlyKeys({param::kTargetActor, param::kProperties});
            const std::int32_t target = reader.Int32(param::kTargetActor, 0, std::numeric_limits<std::int32_t>::max());
            const Value* props = message.params.Find(TableKey(int{param::kProperties}));
            if (reader.Error() || !props || !props->As<Table>()) break;
            if (!session.room) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotMember);
            Room& room = *rooms[session.room - 1];
            std::vector<Outbound> out;
            const RoomRefusal refusal = target == 0 ? room.SetRoomProperties(session.actor, *props->As<Table>(), out)
                                                    : room.SetPlayerProperties(session.actor, target, *props->As<Table>(), out);
            if (refusal != RoomRefusal::None) return Fail(session, message.opCode, message.requestId, refusal);
            return Deliver(session.room - 1, out);
        }
        case OpCode::RaiseCall: {
            reader.OnlyKeys({param::kNetId, param::kMethod, param::kCallTarget, param::kArgs, param::kSceneSeq});
            reader.Int32(param::kNetId, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
            reader.Name(param::kMethod, 1, kMaxMethodBytes);
            const auto target = static_cast<CallTarget>(reader.Int32(param::kCallTarget, 0, 2));
            const Value* args = message.params.Find(TableKey(int{param::kArgs}));
            if (reader.Error() || !args || !args->As<Array>() || args->As<Array>()->size() > kMaxCallArgs) break;
            if (!session.room) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotMember);
            std::vector<Outbound> out;
            const RoomRefusal refusal = rooms[session.room - 1]->RaiseCall(session.actor, target, message.params, out);
            if (refusal != RoomRefusal::None) return Fail(session, message.opCode, message.requestId, refusal);
            return Deliver(session.room - 1, out);
        }
        default:
            break;
    }
    // Malformed or not (yet) served: say so, as the client logs it.
    Message info{Op(OpCode::ErrorInfo), message.requestId, 0, {}};
    info.params.Set(param::kOpCode, static_cast<std::int32_t>(message.opCode));
    info.params.Set(param::kMessage, reader.Error() ? reader.Error()->Text() : std::string("operation not served"));
    SendTo(session.peer, info);
}

void RoomHost::OnHello(Session& session, const Message& message) {
    const Message answer = AnswerHello(message, appId, session.number, NowMs());
    SendTo(session.peer, answer);
    if (answer.opCode != Op(OpCode::Accept)) return transport->Disconnect(session.peer, DisconnectCause::AuthRejected);
    Hello hello;
    ReadHello(message, hello);
    session.accepted = true;
    session.nickname = hello.nickname;
}

void RoomHost::Enter(Session& session, std::size_t roomIndex, std::uint16_t op, std::uint32_t requestId) {
    Room& room = *rooms[roomIndex];
    std::vector<Outbound> out;
    std::int32_t actor = 0;
    const RoomRefusal refusal = room.Join(session.nickname, {}, actor, out);
    if (refusal != RoomRefusal::None) return Fail(session, op, requestId, refusal);
    session.room = roomIndex + 1;
    session.actor = actor;
    if (op == Op(OpCode::CreateRoom)) {
        Message created{Op(OpCode::RoomCreated), requestId, 0, {}};
        created.params.Set(param::kRoomName, room.Name());
        SendTo(session.peer, created);
    }
    Deliver(roomIndex, out);
}

void RoomHost::LeaveRoom(Session& session) {
    if (!session.room) return;
    const std::size_t index = session.room - 1;
    std::vector<Outbound> out;
    rooms[index]->Leave(session.actor, out);
    session.room = 0;
    session.actor = 0;
    Deliver(index, out);
    if (rooms[index]->Empty()) rooms[index].reset();
}

void RoomHost::Fail(Session& session, std::uint16_t op, std::uint32_t requestId, RoomRefusal refusal) {
    Message failed{Op(OpCode::OpFailed), requestId, 0, {}};
    failed.params.Set(param::kOpCode, static_cast<std::int32_t>(op));
    failed.params.Set(param::kCode, static_cast<std::int32_t>(refusal));
    failed.params.Set(param::kMessage, RoomRefusalName(refusal));
    SendTo(session.peer, failed);
}

void RoomHost::SendTo(PeerId peer, const Message& message) {
    if (encoder.Encode(message, bytes)) return;
    transport->Send(peer, Channel::Reliable, bytes);
}

void RoomHost::Deliver(std::size_t roomIndex, const std::vector<Outbound>& out) {
    for (const Outbound& item : out) {
        if (encoder.Encode(item.message, bytes)) continue;
        for (const Session& session : sessions) {
            if (session.room != roomIndex + 1) continue;
            if (std::find(item.to.begin(), item.to.end(), session.actor) != item.to.end())
                transport->Send(session.peer, Channel::Reliable, bytes);
        }
    }
}

}  // namespace kestrel::rooms
