#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrel::rooms {

// What both ends of a connection must agree on, and the bounds each end keeps.
struct TransportConfig {
    // Sent in the connect request; a server refuses another with VersionMismatch, so a client of
    // another wire version hears why before it sends a byte. 2: wire version 2.
    std::uint32_t protocolVersion = 2;
    // The largest reassembled message either way; ENet drops bigger fragments before buffering.
    std::size_t maxMessageBytes = 16 * 1024;
    // Received data a peer may hold back (out-of-order fragments), so one peer cannot pin memory.
    std::size_t maxWaitingBytes = 256 * 1024;
    // A peer that acknowledges nothing for this long is gone (ENet's timeout minimum and
    // maximum); pings keep an idle connection's acknowledgements flowing.
    std::uint32_t timeoutMinimumMs = 5000;
    std::uint32_t timeoutMaximumMs = 10000;
    std::uint32_t pingIntervalMs = 500;
    // One Service call hands over at most this many events, so a flood cannot stall a frame.
    std::size_t maxEventsPerService = 4096;
};

struct ServerConfig {
    // Loopback unless told otherwise: opening to the network is a deliberate choice.
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 0;  // 0: the system picks one (see ServerTransport::Port)
    std::size_t maxPeers = 256;
    // Connections from one address; ENet ignores any more silently.
    std::size_t maxPeersPerAddress = 64;
    TransportConfig transport;
};

}  // namespace kestrel::rooms
