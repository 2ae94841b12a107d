#include "rooms/chat/RateLimiter.h"

#include <algorithm>

namespace kestrel::rooms {

RateVerdict RateLimiter::Take(std::int64_t nowMs) {
    if (started) {
        const double seconds = static_cast<double>(std::max<std::int64_t>(0, nowMs - lastMs)) / 1000.0;
        tokens = std::min(limit.burst, tokens + seconds * limit.perSecond);
        strikes = std::max(0.0, strikes - seconds);
    }
    started = true;
    lastMs = std::max(lastMs, nowMs);
    if (tokens >= 1.0) {
        tokens -= 1.0;
        return RateVerdict::Allowed;
    }
    strikes += 1.0;
    return strikes >= limit.abuseStrikes ? RateVerdict::Abuse : RateVerdict::Refused;
}

}  // namespace kestrel::rooms
