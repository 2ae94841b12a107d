#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rooms/protocol/Message.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ClientTransport.h"

namespace kestrel::rooms::load {

using Clock = std::chrono::steady_clock;

// Byte and message counts of one connection's measured window.
struct LinkFigures {
    std::uint64_t bytesUp = 0;
    std::uint64_t bytesDown = 0;
    std::uint64_t messagesUp = 0;
    std::uint64_t messagesDown = 0;
    std::uint64_t rejections = 0;
};

// One player's chat connection: says hello, subscribes to its room's channel with the room's link
// token as the game does, then publishes a line now and then.
class LoadChat {
public:
    LoadChat(std::string appId, std::string userId, double publishHz);

    bool Start(const std::string& host, std::uint16_t port, std::string& error);
    // The room's channel, the snapshot's token and the player's actor.
    void Join(std::string channel, std::string linkToken, std::int32_t actor, Clock::time_point firstPublish);
    // Receives what arrived and publishes what is due; false once the connection failed.
    bool Pump(Clock::time_point now);
    void ResetFigures() { figures = {}; }

    bool Subscribed() const { return state == State::Subscribed; }
    bool Failed() const { return state == State::Failed; }
    const std::string& FailureText() const { return failure; }
    const LinkFigures& Figures() const { return figures; }
    int Socket() const { return transport ? transport->Socket() : -1; }
    // When Pump has something to send even if nothing arrives.
    Clock::time_point NextDue(Clock::time_point now) const;

private:
    enum class State : std::uint8_t { Connecting, Greeting, Accepted, Subscribing, Subscribed, Failed };

    void OnMessage(const Message& message);
    void Send(const Message& message);
    void Fail(std::string text);
    void SubscribeWhenReady();

    std::string appId;
    std::string userId;
    double publishHz;
    std::unique_ptr<ClientTransport> transport;
    MessageEncoder encoder;
    MessageDecoder decoder;
    State state = State::Connecting;
    std::string failure;
    std::string channel;
    std::string linkToken;
    std::int32_t actor = 0;
    std::uint32_t nextRequest = 1;
    Clock::time_point nextPublish = Clock::time_point::max();
    std::int64_t published = 0;
    LinkFigures figures;
    std::vector<TransportEvent> events;
    std::vector<std::uint8_t> bytes;
    Message received;
};

}  // namespace kestrel::rooms::load
