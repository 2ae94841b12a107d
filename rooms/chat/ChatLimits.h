#pragma once

#include <cstddef>
#include <cstdint>

#include "rooms/chat/RateLimiter.h"
#include "rooms/ops/ChatOps.h"

namespace kestrel::rooms {

struct ChatLimits {
    std::size_t maxTextBytes = kMaxChatTextBytes;
    // Channels one session may hold at once (the game holds one).
    std::size_t maxSubscriptions = 8;
    // An emptied channel keeps its history this long, so a client that reconnects (the game
    // replaces its chat client on every connect) finds the room's messages again.
    std::int64_t emptyChannelLingerMs = 30'000;
    // Publishing: 2 a second with bursts of 5.
    AbuseRateLimit publish{{2.0, 5.0}, 10.0};
    // Subscribing, unsubscribing and anything unserved.
    AbuseRateLimit requests{{10.0, 20.0}, 20.0};
};

}  // namespace kestrel::rooms
