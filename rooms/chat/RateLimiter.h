#pragma once

#include <cstdint>

namespace kestrel::rooms {

struct RateLimit {
    double perSecond = 2.0;
    double burst = 5.0;
    // Refusals fade at one a second; a sender that piles up this many is flooding.
    double abuseStrikes = 10.0;
};

enum class RateVerdict : std::uint8_t { Allowed, Refused, Abuse };

// A token bucket with a memory of refusals: a legitimate burst just over the limit costs a
// refusal or two, a sustained flood ends in Abuse.
class RateLimiter {
public:
    explicit RateLimiter(RateLimit limit = {}) : limit(limit), tokens(limit.burst) {}

    RateVerdict Take(std::int64_t nowMs);

private:
    RateLimit limit;
    double tokens;
    double strikes = 0.0;
    std::int64_t lastMs = 0;
    bool started = false;
};

}  // namespace kestrel::rooms
