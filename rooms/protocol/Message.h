#pragma once

#include <cstdint>

#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

// Who wrote the bytes. A client never names its sender: the server stamps it from the connection.
enum class MessageSource : std::uint8_t { Client, Server };

struct Message {
    std::uint16_t opCode = 0;
    // Pairs a reply with its request; 0 when none is expected.
    std::uint32_t requestId = 0;
    // The sending actor, stamped by the server; 0 (no actor) in everything a client sends.
    std::int32_t sender = 0;
    Table params;
};

}  // namespace kestrel::rooms
