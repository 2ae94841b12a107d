/*
 * Fades old strikes by the time passed, then asks the bucket; a refusal adds a strike, and
 * reaching abuseStrikes makes it Abuse.
 */
#include "rooms/chat/RateLimiter.h"

#include <algorithm>

namespace kestrel::rooms {

RateVerdict RateLimiter::Take(std::int64_t nowMs) {
    if (started) strikes = std::max(0.0, strikes - static_cast<double>(std::max<std::int64_t>(0, nowMs - lastMs)) / 1000.0);
    started = true;
    lastMs = std::max(lastMs, nowMs);
    if (bucket.Take(nowMs)) return RateVerdict::Allowed;
    strikes += 1.0;
    return strikes >= abuseStrikes ? RateVerdict::Abuse : RateVerdict::Refused;
}

}  // namespace kestrel::rooms
