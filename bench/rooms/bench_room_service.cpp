// The socket-free room service with one room of 10: every player's body sends its transform at
// 20 Hz, with a trickle of property writes and sound calls, as a match does. Counts the messages
// in and the per-recipient messages out per second of processor time; "encoded" also encodes
// each outgoing message once, as the ENet binding does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/service/RoomService.h"

namespace {

using namespace kestrel::rooms;

constexpr int kPlayers = 10;

Message Op(OpCode code, Table params = {}) {
    Message message;
    message.opCode = static_cast<std::uint16_t>(code);
    message.params = std::move(params);
    return message;
}

class Match {
public:
    Match() : service(ServiceConfig{}, log) {
        for (SessionId s = 1; s <= kPlayers; ++s) {
            service.Open(s, "127.0.0.1");
            Hello hello;
            hello.appId = "kestrel";
            hello.nickname = "p" + std::to_string(s);
            service.Receive(s, WriteHello(hello), false, now);
            if (s == 1) {
                service.Receive(s, Op(OpCode::CreateRoom), false, now);
            } else {
                Table join;
                join.Set(param::kRoomName, "r1");
                service.Receive(s, Op(OpCode::JoinRoom, join), false, now);
            }
        }
        for (SessionId s = 1; s <= kPlayers; ++s) {
            Table body;
            body.Set(param::kNetId, NetId(s));
            body.Set(param::kTemplate, "player_mp");
            body.Set(param::kPosition, Vec3{});
            body.Set(param::kRotation, Quat{});
            service.Receive(s, Op(OpCode::Instantiate, body), false, now);
        }
        Drain();
    }

    // One 50 ms frame of the match; returns the messages that came in.
    std::int64_t Frame(bool encode) {
        now += 50;
        ++frame;
        std::int64_t in = 0;
        for (SessionId s = 1; s <= kPlayers; ++s) {
            Table move;
            move.Set(param::kPose, *PackPose(static_cast<std::uint16_t>(NetId(s) & 0xFFFF), static_cast<std::int32_t>(now),
                                             Vec3{static_cast<float>(frame % 100), 0.0f, static_cast<float>(s)}, Quat{}));
            service.Receive(s, Op(OpCode::TransformSync, std::move(move)), true, now);
            ++in;
        }
        // Each second: two property writes and five sounds, spread over the frames.
        if (frame % 4 == 0) {
            const SessionId s = 1 + static_cast<SessionId>(frame / 4 % kPlayers);
            Table call;
            call.Set(param::kNetId, 2);
            call.Set(param::kMethod, "RPC_MakeSound");
            call.Set(param::kCallTarget, 0);
            call.Set(param::kArgs, Array{Value("ak_shot"), Value(Vec3{1.0f, 1.0f, 1.0f}), Value(0.8f)});
            service.Receive(s, Op(OpCode::RaiseCall, std::move(call)), false, now);
            ++in;
        }
        if (frame % 10 == 0) {
            const SessionId s = 1 + static_cast<SessionId>(frame / 10 % kPlayers);
            Table write;
            write.Set(param::kTargetActor, static_cast<std::int32_t>(s));
            Table props;
            props.Set("plrrdy", frame % 20 == 0);
            write.Set(param::kProperties, std::move(props));
            service.Receive(s, Op(OpCode::SetProperties, std::move(write)), false, now);
            ++in;
        }
        for (SessionId s = 1; s <= kPlayers; ++s) service.Heard(s, now);
        service.Tick(now);
        Drain(encode);
        return in;
    }

    std::int64_t sent = 0;

private:
    static std::int32_t NetId(SessionId s) { return static_cast<std::int32_t>(s) << 16 | 1; }

    void Drain(bool encode = false) {
        service.TakeOutput(deliveries, endings);
        for (const Delivery& delivery : deliveries) {
            sent += static_cast<std::int64_t>(delivery.to.size());
            if (encode && encoder.Encode(delivery.message, bytes)) std::abort();
        }
    }

    NullLogSink log;
    RoomService service;
    std::int64_t now = 1000;
    std::int64_t frame = 0;
    MessageEncoder encoder;
    std::vector<Delivery> deliveries;
    std::vector<Ending> endings;
    std::vector<std::uint8_t> bytes;
};

void RoomOfTen(benchmark::State& state) {
    Match match;
    const bool encode = state.range(0) != 0;
    std::int64_t in = 0;
    const std::int64_t sentBefore = match.sent;
    for (auto _ : state) in += match.Frame(encode);
    state.SetItemsProcessed(in);
    state.counters["in/s"] = benchmark::Counter(static_cast<double>(in), benchmark::Counter::kIsRate);
    state.counters["out/s"] = benchmark::Counter(static_cast<double>(match.sent - sentBefore), benchmark::Counter::kIsRate);
    // A frame is 50 ms of the room's life: how many such rooms one core keeps up with.
    state.counters["rooms/core"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.05, benchmark::Counter::kIsRate);
}

BENCHMARK(RoomOfTen)->ArgName("encoded")->Arg(0)->Arg(1);

}  // namespace
