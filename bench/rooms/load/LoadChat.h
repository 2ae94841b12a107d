#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/rooms/load/LoadLink.h"
#include "rooms/protocol/Message.h"

namespace kestrel::rooms::load {

using Clock = std::chrono::steady_clock;

// One player's chat connection: says hello, subscribes to its room's channel with the room's link
// token as the game does, then publishes a line now and then.
class LoadChat {
public:
    LoadChat(std::string appId, std::string userId, double publishHz);

    bool Start(const std::string& host, std::uint16_t port);
    // The room's channel, the snapshot's token and the player's actor.
    void Join(std::string channel, std::string linkToken, std::int32_t actor, Clock::time_point firstPublish);
    // Receives what arrived and publishes what is due; false once the connection failed.
    bool Pump(Clock::time_point now);
    void ResetFigures() { link.figures = {}; }

    bool Subscribed() const { return state == State::Subscribed && !link.Failed(); }
    bool Failed() const { return link.Failed(); }
    std::string FailureText() const { return "chat: " + link.FailureText(); }
    const LinkFigures& Figures() const { return link.figures; }
    int Socket() const { return link.Socket(); }
    // When Pump has something to send even if nothing arrives.
    Clock::time_point NextDue(Clock::time_point now) const;

private:
    enum class State : std::uint8_t { Connecting, Accepted, Subscribing, Subscribed };

    void OnMessage(const Message& message);
    void SubscribeWhenReady();

    std::string appId;
    std::string userId;
    double publishHz;
    LoadLink link;
    State state = State::Connecting;
    std::string channel;
    std::string linkToken;
    std::int32_t actor = 0;
    std::uint32_t nextRequest = 1;
    Clock::time_point nextPublish = Clock::time_point::max();
    std::int64_t published = 0;
};

}  // namespace kestrel::rooms::load
