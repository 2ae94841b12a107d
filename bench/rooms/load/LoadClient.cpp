#include "bench/rooms/load/LoadClient.h"

#include <cmath>
#include <utility>

#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/ops/RoomRefusal.h"

namespace kestrel::rooms::load {
namespace {

Message Make(OpCode op, std::uint32_t requestId = 0) {
    Message message;
    message.opCode = static_cast<std::uint16_t>(op);
    message.requestId = requestId;
    return message;
}

std::int64_t Micros(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

std::uint32_t Micros32(Clock::time_point t) {
    return static_cast<std::uint32_t>(Micros(t));
}

Clock::duration Period(double hz) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

// The map scene's sound identity: owner bits 0, as the game's scene identities are.
constexpr std::int32_t kSoundIdentity = 2;

}  // namespace

void SendLog::Sent(std::int32_t actor, std::int32_t timeMs, std::uint32_t micros) {
    Member& member = members[static_cast<std::size_t>(actor) % kActors];
    const std::uint32_t at = member.next.fetch_add(1, std::memory_order_relaxed) % kDepth;
    member.slots[at].store(static_cast<std::uint64_t>(static_cast<std::uint32_t>(timeMs)) << 32 | micros, std::memory_order_release);
}

std::optional<std::uint32_t> SendLog::When(std::int32_t actor, std::int32_t timeMs) const {
    const Member& member = members[static_cast<std::size_t>(actor) % kActors];
    for (const auto& slot : member.slots) {
        const std::uint64_t entry = slot.load(std::memory_order_acquire);
        if (static_cast<std::uint32_t>(entry >> 32) == static_cast<std::uint32_t>(timeMs)) return static_cast<std::uint32_t>(entry);
    }
    return std::nullopt;
}

LoadClient::LoadClient(int index, bool creator, RoomGroup& group, Trickle trickle, std::string appId, Clock::time_point start)
    : index(index), creator(creator), group(group), trickle(trickle), appId(std::move(appId)), start(start) {}

bool LoadClient::Start(const std::string& host, std::uint16_t port, std::string& error) {
    transport = ClientTransport::Connect(host, port, {}, error);
    if (!transport) Fail(error);
    return transport != nullptr;
}

void LoadClient::Fail(std::string text) {
    state = State::Failed;
    failure = std::move(text);
}

void LoadClient::Send(const Message& message, bool unreliable) {
    if (encoder.Encode(message, bytes)) return Fail("cannot encode " + std::string(OpCodeName(message.opCode)));
    if (!transport->Send(unreliable ? Channel::Unreliable : Channel::Reliable, bytes)) return;
    figures.bytesUp += bytes.size();
    ++figures.messagesUp;
}

bool LoadClient::Pump(Clock::time_point now) {
    if (state == State::Failed || !transport) return false;
    transport->Service(0, events);
    for (TransportEvent& event : events) {
        if (event.type == TransportEventType::Connected) {
            Hello hello;
            hello.appId = appId;
            hello.nickname = "load" + std::to_string(index);
            Send(WriteHello(hello), false);
            state = State::Greeting;
        } else if (event.type == TransportEventType::Disconnected) {
            Fail(std::string("disconnected: ") + DisconnectCauseName(event.cause));
        } else {
            figures.bytesDown += event.payload.size();
            ++figures.messagesDown;
            if (decoder.Decode(event.payload, MessageSource::Server, received)) {
                Fail("undecodable message from the server");
                continue;
            }
            OnMessage(received, event.channel == Channel::Unreliable, now);
        }
    }
    const bool any = !events.empty();
    if (state == State::WaitingForRoom && group.created.load(std::memory_order_acquire)) {
        Message join = Make(OpCode::JoinRandom, nextRequest++);
        Table expected;
        expected.Set("map", group.map);
        join.params.Set(param::kExpected, std::move(expected));
        join.params.Set(param::kExpectedMaxPlayers, 0);
        Send(join, false);
        state = State::Joining;
    }
    if (state == State::InRoom && group.members.load(std::memory_order_acquire) >= group.size) {
        state = State::Running;
        nextTransform = now;
        nextWrite = now + Period(trickle.propertyWritesHz) * (index % 7) / 7;
        nextCall = now + Period(trickle.callsHz) * (index % 5) / 5;
    }
    if (state == State::Running) SendDue(now);
    transport->Flush();
    return any;
}

void LoadClient::SendDue(Clock::time_point now) {
    if (now >= nextTransform) {
        nextTransform += Period(trickle.transformHz);
        if (nextTransform < now) nextTransform = now + Period(trickle.transformHz);
        const float t = static_cast<float>(Micros(now) % 10'000'000) * 1e-6f;
        // The owner's clock in ms, as a game sends it; one send per ms at most, so the log's key is unique.
        const auto timeMs = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
        const auto pose = PackPose(1, timeMs, Vec3{std::sin(t) * 10.0f, 1.5f, std::cos(t) * 10.0f}, Quat{0.0f, std::sin(t / 2), 0.0f, std::cos(t / 2)});
        Message sync = Make(OpCode::TransformSync);
        sync.params.Set(param::kPose, *pose);
        group.sends.Sent(actor, timeMs, Micros32(Clock::now()));
        Send(sync, true);
    }
    if (now >= nextWrite) {
        nextWrite = now + Period(trickle.propertyWritesHz);
        Message write = Make(OpCode::SetProperties, nextRequest++);
        Table props;
        props.Set("plrdths", ++writes);
        write.params.Set(param::kTargetActor, actor);
        write.params.Set(param::kProperties, std::move(props));
        write.params.Set(param::kFlags, 0);
        Send(write, false);
    }
    if (now >= nextCall) {
        nextCall = now + Period(trickle.callsHz);
        Message call = Make(OpCode::RaiseCall, nextRequest++);
        call.params.Set(param::kNetId, kSoundIdentity);
        call.params.Set(param::kSceneSeq, 1);
        call.params.Set(param::kMethod, "RPC_MakeSound");
        call.params.Set(param::kCallTarget, 0);
        call.params.Set(param::kBuffered, false);
        call.params.Set(param::kArgs, Array{Value("Sounds/Weapons/ak47_shot"), Value(Vec3{1.0f, 0.5f, 2.0f}), Value(1.0f)});
        Send(call, false);
    }
}

void LoadClient::OnMessage(const Message& message, bool unreliable, Clock::time_point now) {
    const auto* fields = &message.params;
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::Accept:
            if (creator) {
                Message create = Make(OpCode::CreateRoom, nextRequest++);
                Table props;
                props.Set("name", "load room " + group.map);
                props.Set("gm", 0);
                props.Set("map", group.map);
                props.Set("crtr", "load" + std::to_string(index));
                create.params.Set(param::kMaxPlayers, group.size);
                create.params.Set(param::kOpen, true);
                create.params.Set(param::kVisible, true);
                create.params.Set(param::kRoomProperties, std::move(props));
                create.params.Set(param::kLobbyKeys, Array{Value("name"), Value("gm"), Value("map")});
                Send(create, false);
                state = State::Joining;
            } else {
                state = State::WaitingForRoom;
            }
            return;
        case OpCode::Reject:
            return Fail("hello rejected");
        case OpCode::JoinedRoom: {
            const Value* you = fields->Find(TableKey(int{param::kYourActor}));
            actor = you && you->As<std::int32_t>() ? *you->As<std::int32_t>() : 0;
            Message body = Make(OpCode::Instantiate, nextRequest++);
            body.params.Set(param::kNetId, actor << 16 | 1);
            body.params.Set(param::kTemplate, "player_mp");
            body.params.Set(param::kPosition, Vec3{0.0f, 1.5f, 10.0f});
            body.params.Set(param::kRotation, Quat{});
            Send(body, false);
            state = State::InRoom;
            if (creator) group.created.store(true, std::memory_order_release);
            group.members.fetch_add(1, std::memory_order_acq_rel);
            return;
        }
        case OpCode::OpFailed: {
            const Value* code = fields->Find(TableKey(int{param::kCode}));
            const auto refusal = RoomRefusalFromWire(code && code->As<std::int32_t>() ? *code->As<std::int32_t>() : 0);
            if (state == State::Joining && refusal == RoomRefusal::NoMatchFound) {
                state = State::WaitingForRoom;  // the room is not listed yet: ask again
                return;
            }
            ++figures.rejections;
            if (state != State::Running) Fail(std::string("operation refused: ") + RoomRefusalName(refusal));
            return;
        }
        case OpCode::PropertiesRejected:
        case OpCode::ErrorInfo:
            ++figures.rejections;
            return;
        case OpCode::TransformSync: {
            if (!unreliable) return;
            const Value* value = fields->Find(TableKey(int{param::kPose}));
            const PackedPose* pose = value ? value->As<PackedPose>() : nullptr;
            if (!pose) return;
            const auto sent = group.sends.When(message.sender, pose->timeMs);
            if (!sent) return;
            const std::uint32_t micros = Micros32(now) - *sent;
            figures.relayMicros.push_back(micros);
            return;
        }
        default:
            return;
    }
}

}  // namespace kestrel::rooms::load
