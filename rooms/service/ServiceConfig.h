#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "rooms/server/WritePolicy.h"
#include "rooms/service/RateLimiter.h"
#include "rooms/token/LinkToken.h"

namespace kestrel::rooms {

// Everything the socket-free service is told; the defaults are the shipped ones.
struct ServiceConfig {
    std::string appId = "kestrel";
    // Signs the chat service's link tokens; several processes that must agree read it from a file.
    LinkKey linkKey = LinkKey::Random();
    std::int64_t linkTokenLifetimeMs = 12 * 60 * 60 * 1000;
    // Unix time at the service clock's 0, so tokens expire in wall-clock time.
    std::int64_t unixMsAtZero = 0;
    std::size_t maxRooms = 2000;
    std::int64_t roomListIntervalMs = 250;
    std::int64_t appStatsIntervalMs = 5000;
    std::int64_t masterSilenceMs = 3000;
    RateLimits rateLimits;
    std::shared_ptr<const WritePolicy> policy = std::make_shared<const WritePolicy>();
};

}  // namespace kestrel::rooms
