#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/rooms/load/LoadChat.h"
#include "bench/rooms/load/LoadLink.h"
#include "rooms/ops/OpCode.h"
#include "rooms/protocol/Message.h"

namespace kestrel::rooms::load {

// When each member sent its last transforms: the wire's time is whole milliseconds, too coarse to
// time a relay on loopback, so a receiver looks the send instant up by the sender and that time.
class SendLog {
public:
    void Sent(std::int32_t actor, std::int32_t timeMs, std::uint32_t micros);
    // The micros the sender noted with that time, none when it has been overwritten.
    std::optional<std::uint32_t> When(std::int32_t actor, std::int32_t timeMs) const;

private:
    static constexpr std::size_t kActors = 16;  // actors 1..10 of a room of ten, never reused
    static constexpr std::size_t kDepth = 16;   // 0.8 s of sends at 20 Hz
    struct Member {
        std::array<std::atomic<std::uint64_t>, kDepth> slots{};
        std::atomic<std::uint32_t> next{0};
    };
    std::array<Member, kActors> members;
};

// What one room's clients share: the creator raises created once it is in, so that the others'
// random joins find the room on the first try rather than tripping the join rate limit.
struct RoomGroup {
    std::string map;
    std::atomic<bool> created{false};
    std::atomic<int> members{0};
    int size = 10;
    SendLog sends;
};

// The traffic a client makes once its room is full, per second.
struct Trickle {
    double transformHz = 20.0;
    double propertyWritesHz = 0.3;
    double callsHz = 2.0;
    double chatHz = 1.0 / 30.0;  // 0: no chat connection
    // Every member of a room sends its transforms in the same instant rather than spread over the
    // period as players' frames are; ENet then packs a peer's relays into one datagram.
    bool alignedTransforms = false;
};

// What one client measured in the window besides its connections' counts.
struct ClientFigures {
    std::vector<std::uint32_t> relayMicros;  // sender's clock to receiver's, one per transform
    // Bytes down of the kinds that make up most of it: relayed transforms, calls, property changes.
    std::uint64_t transformBytes = 0;
    std::uint64_t callBytes = 0;
    std::uint64_t propertyBytes = 0;
};

// One player of the load: connects, says hello, creates or randomly joins its group's room,
// creates its body and then sends transforms, property writes and calls at the trickle's rates,
// timing every transform it receives from the others.
class LoadClient {
public:
    // start: the shared zero of the players' clocks (a game's clock in ms since it started).
    LoadClient(int index, bool creator, RoomGroup& group, Trickle trickle, std::string appId, Clock::time_point start);

    // False when the transport could not even start. chatPort 0: no chat.
    bool Start(const std::string& host, std::uint16_t port, std::uint16_t chatPort, std::string& error);
    // Receives what arrived on the room connection and sends what is due at now; true when
    // anything arrived.
    bool Pump(Clock::time_point now);
    // The same for the chat connection, when there is one.
    void PumpChat(Clock::time_point now);
    // Starts a fresh measured window (the warm-up's traffic is not counted).
    void ResetFigures();

    // Sending, and subscribed to its room's chat when it chats.
    bool Running() const { return state == State::Running && !Failed() && (!chat || chat->Subscribed()); }
    bool Failed() const { return link.Failed() || (chat && chat->Failed()); }
    std::string FailureText() const { return link.Failed() || !chat ? link.FailureText() : chat->FailureText(); }
    const ClientFigures& Figures() const { return figures; }
    const LinkFigures& RoomFigures() const { return link.figures; }
    // Empty without chat.
    LinkFigures ChatFigures() const { return chat ? chat->Figures() : LinkFigures{}; }
    // The sockets to wait on, and when Pump has something to send even if nothing arrives.
    int Socket() const { return link.Socket(); }
    int ChatSocket() const { return chat ? chat->Socket() : -1; }
    Clock::time_point NextDue(Clock::time_point now) const;
    Clock::time_point NextChatDue(Clock::time_point now) const;

private:
    enum class State : std::uint8_t { Connecting, WaitingForRoom, Joining, InRoom, Running };

    void OnMessage(const Message& message, bool unreliable, Clock::time_point now);
    void SendDue(Clock::time_point now);
    void CountKind(OpCode op, std::size_t bytes);

    int index;
    bool creator;
    RoomGroup& group;
    Trickle trickle;
    std::string appId;
    Clock::time_point start;
    LoadLink link;
    std::unique_ptr<LoadChat> chat;
    State state = State::Connecting;
    std::int32_t actor = 0;
    std::uint32_t nextRequest = 1;
    Clock::time_point lastPump{};
    Clock::time_point lastChatPump{};
    Clock::time_point nextTransform{};
    Clock::time_point nextWrite{};
    Clock::time_point nextCall{};
    std::int32_t writes = 0;
    ClientFigures figures;
};

}  // namespace kestrel::rooms::load
