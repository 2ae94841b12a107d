#pragma once

#include <cstdint>

#include "rooms/limits/TokenBucket.h"

namespace kestrel::rooms {

struct AbuseRateLimit : RateLimit {
    // Refusals fade at one a second; a sender that piles up this many is flooding.
    double abuseStrikes = 10.0;
};

enum class RateVerdict : std::uint8_t { Allowed, Refused, Abuse };

// A token bucket with a memory of refusals: a legitimate burst just over the limit costs a
// refusal or two, a sustained flood ends in Abuse.
class RateLimiter {
public:
    explicit RateLimiter(AbuseRateLimit limit = {}) : bucket(limit), abuseStrikes(limit.abuseStrikes) {}

    RateVerdict Take(std::int64_t nowMs);

private:
    TokenBucket bucket;
    double abuseStrikes;
    double strikes = 0.0;
    std::int64_t lastMs = 0;
    bool started = false;
};

}  // namespace kestrel::rooms
