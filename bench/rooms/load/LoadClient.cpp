/*
 * Simulates a player as a state machine that its caller pumps. OnMessage reacts to the server: the
 * creator makes the room, the others wait for the group's created flag and join at random, and
 * each then instantiates a body. Once the group's member count reaches its size, Pump starts
 * sending by schedule. The RoomGroup is shared between clients through atomics, and its SendLog
 * lets a receiver work out how long a transform took. NextDue and NextChatDue tell the caller when
 * to pump again if no socket wakes it.
 */
#include "bench/rooms/load/LoadClient.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rooms/client/ClientRequests.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/ops/RoomRefusal.h"

namespace kestrel::rooms::load {
namespace {

std::int64_t Micros(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

// Keeps the low 32 bits, which wrap about every 71.6 minutes. Only differences between two values
// are meaningful.
std::uint32_t Micros32(Clock::time_point t) {
    return static_cast<std::uint32_t>(Micros(t));
}

// hz must be above zero: 20 gives 50 ms, 0.3 about 3.33 s.
Clock::duration Period(double hz) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

// The map scene's sound identity: owner bits 0, as the game's scene identities are.
constexpr std::int32_t kSoundIdentity = 2;
// A clip name as the game's weapons send it (weapon id and sound), at the shot's volume.
constexpr char kShotClip[] = "rifle1_fire";
constexpr float kShotVolume = 0.3f;
// Nothing arrived and nothing due: ENet still wants servicing now and then (its pings, resends).
constexpr auto kIdleService = std::chrono::milliseconds(20);
// Joining waits on the room's other members, polled this often.
constexpr auto kJoinPoll = std::chrono::milliseconds(2);

std::string Nickname(int index) {
    return "load" + std::to_string(index);
}

}  // namespace

// Time and instant share one 64-bit atomic, time in the upper half, so a reader on another thread
// cannot pair one send's time with another's instant.
void SendLog::Sent(std::int32_t actor, std::int32_t timeMs, std::uint32_t micros) {
    Member& member = members[static_cast<std::size_t>(actor) % kActors];
    // Relaxed is enough because the slot carries all the data. The counter's own wrap keeps the
    // ring in order, as 2^32 is a multiple of 16.
    const std::uint32_t at = member.next.fetch_add(1, std::memory_order_relaxed) % kDepth;
    member.slots[at].store(static_cast<std::uint64_t>(static_cast<std::uint32_t>(timeMs)) << 32 | micros, std::memory_order_release);
}

// Scans the sender's whole ring, since the position of a given time is not known.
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

bool LoadClient::Start(const std::string& host, std::uint16_t port, std::uint16_t chatPort, std::string& error) {
    Hello hello;
    hello.appId = appId;
    hello.nickname = Nickname(index);
    if (!link.Start(host, port, hello)) {
        error = link.FailureText();
        return false;
    }
    // Without a port or a rate chat stays null, which the other methods read as a client that does
    // not chat.
    if (chatPort == 0 || trickle.chatHz <= 0.0) return true;
    chat = std::make_unique<LoadChat>(appId, Nickname(index), trickle.chatHz);
    if (chat->Start(host, chatPort)) return true;
    error = chat->FailureText();
    return false;
}

void LoadClient::ResetFigures() {
    figures = {};
    link.figures = {};
    if (chat) chat->ResetFigures();
}

// Takes the earliest deadline: last pumped at 100 ms with a transform due at 112, it returns 112;
// with the next one due at 150 it returns 120.
Clock::time_point LoadClient::NextDue(Clock::time_point now) const {
    if (Failed()) return Clock::time_point::max();  // nothing more to do
    Clock::time_point due = lastPump + kIdleService;
    if (state == State::Running) return std::min({due, nextTransform, nextWrite, nextCall});
    // Other clients change created and members without any socket event here, hence the short
    // poll.
    return std::min(due, now + kJoinPoll);
}

Clock::time_point LoadClient::NextChatDue(Clock::time_point now) const {
    if (!chat || Failed()) return Clock::time_point::max();
    return std::min(chat->NextDue(now), lastChatPump + kIdleService);
}

void LoadClient::PumpChat(Clock::time_point now) {
    if (!chat || Failed()) return;
    lastChatPump = now;
    chat->Pump(now);
}

bool LoadClient::Pump(Clock::time_point now) {
    if (Failed()) return false;
    lastPump = now;
    const bool any = link.Receive([this](const Message& message, bool unreliable, std::size_t bytes) {
        CountKind(static_cast<OpCode>(message.opCode), bytes);
        // The clock is read again for each message, so time spent on earlier messages of the same
        // batch counts towards the relay time.
        OnMessage(message, unreliable, Clock::now());
    });
    // Tested after Receive, so an Accept or a failed join handled just above can lead to a join in
    // this same call.
    if (state == State::WaitingForRoom && group.created.load(std::memory_order_acquire)) {
        Table expected;
        // The creator gives the room the same map value, which steers the random join to this
        // group's room.
        expected.Set("map", group.map);
        Message join = request::JoinRandom(expected, 0);
        join.requestId = nextRequest++;
        link.Send(join);
        state = State::Joining;
    }
    if (state == State::InRoom && group.members.load(std::memory_order_acquire) >= group.size) {
        state = State::Running;
        // Spread over the period as players' frames are, not a whole thread's clients at once.
        nextTransform = trickle.alignedTransforms ? now : now + Period(trickle.transformHz) * (index % 20) / 20;
        // At the default rates client 3 makes its first write about 1.43 s from now and its first
        // call 0.3 s from now.
        nextWrite = now + Period(trickle.propertyWritesHz) * (index % 7) / 7;
        nextCall = now + Period(trickle.callsHz) * (index % 5) / 5;
    }
    if (state == State::Running) SendDue(now);
    // Comes last so that requests queued by OnMessage, the join and the due sends leave in this
    // call.
    link.Flush();
    return any;
}

// Runs before OnMessage, so it also counts transforms that are then left untimed.
void LoadClient::CountKind(OpCode op, std::size_t bytes) {
    if (op == OpCode::TransformSync) figures.transformBytes += bytes;
    if (op == OpCode::CallRaised) figures.callBytes += bytes;
    if (op == OpCode::PropertiesChanged) figures.propertyBytes += bytes;
}

void LoadClient::SendDue(Clock::time_point now) {
    if (now >= nextTransform) {
        // Steps from the planned time to hold the average rate, unless a whole period was missed.
        // With a 50 ms period and a send due at 100, pumping at 103 plans 150, but pumping at 170
        // plans 220.
        nextTransform += Period(trickle.transformHz);
        if (nextTransform < now) nextTransform = now + Period(trickle.transformHz);
        // The modulo is taken on the integer, so t stays within 0 to 10 s and keeps its precision
        // as a float.
        const float t = static_cast<float>(Micros(now) % 10'000'000) * 1e-6f;
        // The owner's clock in ms, as a game sends it; one send per ms at most, so the log's key is unique.
        const auto timeMs = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
        // The body circles at radius 10 and height 1.5, turned by t around y.
        const auto pose = PackPose(1, timeMs, Vec3{std::sin(t) * 10.0f, 1.5f, std::cos(t) * 10.0f}, Quat{0.0f, std::sin(t / 2), 0.0f, std::cos(t / 2)});
        // Must precede the send: a receiver on another thread could otherwise get the transform
        // before its instant is in the log.
        group.sends.Sent(actor, timeMs, Micros32(Clock::now()));
        link.Send(request::TransformSync(*pose), true);
    }
    if (now >= nextWrite) {
        nextWrite = now + Period(trickle.propertyWritesHz);
        Table props;
        // Counts up, so each write carries a new value.
        props.Set("plrdths", ++writes);
        Message write = request::SetProperties(actor, props, 0);
        write.requestId = nextRequest++;
        link.Send(write);
    }
    if (now >= nextCall) {
        nextCall = now + Period(trickle.callsHz);
        Message call = request::RaiseCall(kSoundIdentity, 1, "RPC_MakeSound", CallTarget::All, false,
                                          {Value(kShotClip), Value(Vec3{1.0f, 0.5f, 2.0f}), Value(kShotVolume)});
        call.requestId = nextRequest++;
        link.Send(call);
    }
}

void LoadClient::OnMessage(const Message& message, bool unreliable, Clock::time_point now) {
    const auto* fields = &message.params;
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::Accept:
            if (creator) {
                CreateRoomOptions options;
                options.maxPlayers = group.size;
                options.properties.Set("name", "load room " + group.map);
                options.properties.Set("gm", 0);
                options.properties.Set("map", group.map);
                options.properties.Set("crtr", Nickname(index));
                options.lobbyKeys = {"name", "gm", "map"};
                Message create = request::CreateRoom(options);
                create.requestId = nextRequest++;
                link.Send(create);
                state = State::Joining;
            } else {
                state = State::WaitingForRoom;
            }
            return;
        case OpCode::Reject:
            return link.Fail("hello rejected");
        case OpCode::JoinedRoom: {
            const Value* you = fields->Find(TableKey(int{param::kYourActor}));
            // A missing or mistyped actor becomes 0.
            actor = you && you->As<std::int32_t>() ? *you->As<std::int32_t>() : 0;
            // Same layout as other identities, actor above bit 16: actor 3 owns 196609. The
            // position is the circle's point at t = 0.
            Message body = request::Instantiate(actor << 16 | 1, "player_mp", Vec3{0.0f, 1.5f, 10.0f}, Quat{});
            body.requestId = nextRequest++;
            link.Send(body);
            if (chat) {
                const Value* room = fields->Find(TableKey(int{param::kRoomName}));
                const Value* token = fields->Find(TableKey(int{param::kLinkToken}));
                const std::string* roomName = room ? room->As<std::string>() : nullptr;
                const std::string* linkToken = token ? token->As<std::string>() : nullptr;
                if (!roomName || !linkToken) return link.Fail("a snapshot without the room's chat link");
                // Spread over the period, so the room's lines do not come at once.
                const auto first = now + Period(trickle.chatHz) * (index % 10 + 1) / 10;
                // With a 30 s period client 3 first publishes after 12 s and client 9 after the
                // full 30 s.
                chat->Join(*roomName, *linkToken, actor, first);
            }
            state = State::InRoom;
            // Release pairs with the acquire load in Pump. It is raised only now that the creator
            // is in, so a join cannot be tried before the room exists.
            if (creator) group.created.store(true, std::memory_order_release);
            group.members.fetch_add(1, std::memory_order_acq_rel);
            return;
        }
        case OpCode::OpFailed: {
            const Value* code = fields->Find(TableKey(int{param::kCode}));
            const auto refusal = RoomRefusalFromWire(code && code->As<std::int32_t>() ? *code->As<std::int32_t>() : 0);
            // Not counted as a rejection; Pump sends a new join because created is still set.
            if (state == State::Joining && refusal == RoomRefusal::NoMatchFound) {
                state = State::WaitingForRoom;  // the room is not listed yet: ask again
                return;
            }
            ++link.figures.rejections;
            // Before Running, a refusal leaves the client stuck short of its full room, so it is
            // fatal. Later ones are only counted.
            if (state != State::Running) link.Fail(std::string("operation refused: ") + RoomRefusalName(refusal));
            return;
        }
        case OpCode::PropertiesRejected:
        case OpCode::ErrorInfo:
            ++link.figures.rejections;
            return;
        case OpCode::TransformSync: {
            if (!unreliable) return;
            const Value* value = fields->Find(TableKey(int{param::kPose}));
            const PackedPose* pose = value ? value->As<PackedPose>() : nullptr;
            if (!pose) return;
            const auto sent = group.sends.When(message.sender, pose->timeMs);
            // The ring has moved past this send, so the sample is dropped.
            if (!sent) return;
            // Unsigned subtraction stays right across the wrap: sent at 4294967290 and received at
            // 10 gives 16.
            const std::uint32_t micros = Micros32(now) - *sent;
            figures.relayMicros.push_back(micros);
            return;
        }
        default:
            return;
    }
}

}  // namespace kestrel::rooms::load
