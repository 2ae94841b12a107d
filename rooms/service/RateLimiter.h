#pragma once

#include <cstdint>

#include "rooms/limits/TokenBucket.h"

namespace kestrel::rooms {

// Limits per connection and kind of operation, sized for the game's legitimate bursts; the abuse
// bucket drains by one per refused operation and a session that empties it is kicked.
struct RateLimits {
    RateLimit properties{20.0, 40.0};  // ~10 writes at a round start
    RateLimit calls{40.0, 60.0};       // 8 damage calls in one frame, ~15 sounds a second
    RateLimit objects{2.0, 4.0};       // creates and destroys, about one a second
    RateLimit rooms{1.0, 4.0};         // create, join, join random: about one a second
    RateLimit transforms{50.0, 50.0};  // 10-20 Hz per object, two objects at most
    RateLimit other{10.0, 20.0};       // nickname, lobby, flags, scene, leave
    RateLimit abuse{2.0, 30.0};
};

}  // namespace kestrel::rooms
