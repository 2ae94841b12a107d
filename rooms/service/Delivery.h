#pragma once

#include <cstdint>
#include <vector>

#include "rooms/protocol/Message.h"
#include "rooms/service/SessionId.h"

namespace kestrel::rooms {

// One message for some sessions, in sending order; encoded once by the binding.
struct Delivery {
    std::vector<SessionId> to;
    bool unreliable = false;  // channel 1: transforms
    Message message;
};

// Why the service ends a session; the binding turns it into the transport's disconnect cause.
enum class SessionEnd : std::uint8_t { AuthRejected, Kicked };

struct Ending {
    SessionId session = 0;
    SessionEnd why = SessionEnd::Kicked;
};

}  // namespace kestrel::rooms
