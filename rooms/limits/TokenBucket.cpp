/*
 * Spends a bucket's tokens, first topping it up for the time passed.
 */
#include "rooms/limits/TokenBucket.h"

#include <algorithm>

namespace kestrel::rooms {

bool TokenBucket::Take(std::int64_t nowMs) {
    if (!started) {
        started = true;
        lastMs = nowMs;
    }
    if (nowMs > lastMs) {
        // At 10 per second, 250 ms adds 2.5 tokens, capped at burst.
        tokens = std::min(limit.burst, tokens + static_cast<double>(nowMs - lastMs) * limit.perSecond / 1000.0);
        lastMs = nowMs;
    }
    if (tokens < 1.0) return false;
    tokens -= 1.0;
    return true;
}

}  // namespace kestrel::rooms
