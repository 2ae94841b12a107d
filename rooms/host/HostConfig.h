#pragma once

#include "rooms/service/ServiceConfig.h"
#include "rooms/transport/TransportConfig.h"

namespace kestrel::rooms {

// A room host's whole configuration: the socket (address, port, connection caps, timeouts) and
// the service behind it (limits, rate limits, the write policy).
struct HostConfig {
    ServerConfig server;
    ServiceConfig service;
};

}  // namespace kestrel::rooms
