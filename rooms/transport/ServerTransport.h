#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rooms/transport/TransportConfig.h"
#include "rooms/transport/TransportEvent.h"

namespace kestrel::rooms {

// The listening end: many peers, two channels each. Used from one thread; nothing happens between
// Service calls but what the operating system buffers, and events reach the caller only there.
class ServerTransport {
public:
    // Null with a reason when the address cannot be bound.
    static std::unique_ptr<ServerTransport> Create(const ServerConfig& config, std::string& error);
    // Tells every peer ServerShutdown.
    ~ServerTransport();
    ServerTransport(const ServerTransport&) = delete;
    ServerTransport& operator=(const ServerTransport&) = delete;

    std::uint16_t Port() const;

    // Sends what is queued, waits up to timeoutMs for traffic, and replaces events with what
    // arrived (at most the configured count). Refused connects (wrong version, full) are answered
    // here and never reported.
    // maxEvents narrows the configured maxEventsPerService for this call.
    std::size_t Service(std::uint32_t timeoutMs, std::vector<TransportEvent>& events, std::size_t maxEvents = SIZE_MAX);

    // False for a peer that is gone or a message over the limit.
    bool Send(PeerId peer, Channel channel, std::span<const std::uint8_t> bytes);
    // The same bytes to every peer in one packet; how many of them are still there to take it.
    std::size_t Send(std::span<const PeerId> peers, Channel channel, std::span<const std::uint8_t> bytes);
    // Ends the connection once what is queued for it has been delivered; the peer sees the cause.
    // Its Disconnected event follows in a later Service.
    void Disconnect(PeerId peer, DisconnectCause cause);
    void Flush();

    std::size_t PeerCount() const;
    bool IsConnected(PeerId peer) const;
    // ENet's smoothed round trip to the peer, 0 when it is gone.
    std::uint32_t RoundTripMs(PeerId peer) const;
    // How long since anything (a ping's answer included) came from the peer; 0 when it is gone.
    std::uint32_t SilentForMs(PeerId peer) const;
    // "127.0.0.1:50123", empty when the peer is gone.
    std::string Address(PeerId peer) const;

private:
    struct Impl;
    explicit ServerTransport(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace kestrel::rooms
