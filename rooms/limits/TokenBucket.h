#pragma once

#include <cstdint>

namespace kestrel::rooms {

// A token bucket: burst tokens at most, refilled at perSecond.
struct RateLimit {
    double perSecond = 10.0;
    double burst = 20.0;
};

class TokenBucket {
public:
    explicit TokenBucket(RateLimit limit = {}) : limit(limit), tokens(limit.burst) {}

    // Takes one token if there is one. A clock that steps back refills nothing.
    bool Take(std::int64_t nowMs);

private:
    RateLimit limit;
    double tokens;
    std::int64_t lastMs = 0;
    bool started = false;
};

}  // namespace kestrel::rooms
