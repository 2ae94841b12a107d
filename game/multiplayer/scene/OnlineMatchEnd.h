#pragma once

#include <string>

#include "game/foundation/GameContext.h"

namespace kestrel {

// How the last online match came to its results: "finished" (the rules ended it), "left" (the
// local player left the room) or "disconnected: <cause>" (the room service went away). Empty
// until an online match ends.
struct OnlineMatchEnd {
    static OnlineMatchEnd& Get() { return GameContext::Get().Part<OnlineMatchEnd>(); }
    std::string ending;
    // Message bytes per game second the local client sent and received during the match (what
    // a player's connection carries per second at 1x).
    double upBytesPerSecond = 0;
    double downBytesPerSecond = 0;
};

}  // namespace kestrel
