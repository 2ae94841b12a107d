#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rooms/protocol/Message.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ClientTransport.h"

namespace kestrel::rooms::load {

using Clock = std::chrono::steady_clock;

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
};

// Counters of one client's measured window.
struct ClientFigures {
    std::uint64_t bytesUp = 0;
    std::uint64_t bytesDown = 0;
    std::uint64_t messagesUp = 0;
    std::uint64_t messagesDown = 0;
    std::uint64_t rejections = 0;
    std::vector<std::uint32_t> relayMicros;  // sender's clock to receiver's, one per transform
};

// One player of the load: connects, says hello, creates or randomly joins its group's room,
// creates its body and then sends transforms, property writes and calls at the trickle's rates,
// timing every transform it receives from the others.
class LoadClient {
public:
    // start: the shared zero of the players' clocks (a game's clock in ms since it started).
    LoadClient(int index, bool creator, RoomGroup& group, Trickle trickle, std::string appId, Clock::time_point start);

    // False when the transport could not even start.
    bool Start(const std::string& host, std::uint16_t port, std::string& error);
    // Receives what arrived and sends what is due at now; true when anything happened.
    bool Pump(Clock::time_point now);
    // Starts a fresh measured window (the warm-up's traffic is not counted).
    void ResetFigures() { figures = {}; }

    bool Running() const { return state == State::Running; }
    bool Failed() const { return state == State::Failed; }
    const std::string& FailureText() const { return failure; }
    const ClientFigures& Figures() const { return figures; }

private:
    enum class State : std::uint8_t { Connecting, Greeting, WaitingForRoom, Joining, InRoom, Running, Failed };

    void OnMessage(const Message& message, bool unreliable, Clock::time_point now);
    void Send(const Message& message, bool unreliable);
    void Fail(std::string text);
    void SendDue(Clock::time_point now);

    int index;
    bool creator;
    RoomGroup& group;
    Trickle trickle;
    std::string appId;
    Clock::time_point start;
    std::unique_ptr<ClientTransport> transport;
    MessageEncoder encoder;
    MessageDecoder decoder;
    State state = State::Connecting;
    std::string failure;
    std::int32_t actor = 0;
    std::uint32_t nextRequest = 1;
    Clock::time_point nextTransform{};
    Clock::time_point nextWrite{};
    Clock::time_point nextCall{};
    std::int32_t writes = 0;
    ClientFigures figures;
    std::vector<TransportEvent> events;
    std::vector<std::uint8_t> bytes;
    Message received;
};

}  // namespace kestrel::rooms::load
