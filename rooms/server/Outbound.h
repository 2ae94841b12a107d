#pragma once

#include <cstdint>
#include <vector>

#include "rooms/protocol/Message.h"

namespace kestrel::rooms {

// One message a room wants sent, and to which actors (ascending). The room only says; whoever
// hosts it sends, so the room is testable without sockets.
struct Outbound {
    std::vector<std::int32_t> to;
    Message message;
    bool unreliable = false;  // channel 1: transforms, newest only
};

}  // namespace kestrel::rooms
