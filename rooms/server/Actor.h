#pragma once

#include <cstdint>
#include <string>

#include "rooms/protocol/Table.h"
#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

// A member of a room as the room sees it.
struct Actor {
    std::int32_t number = 0;
    std::string nickname;
    Table properties;
    std::int64_t lastHeardMs = 0;  // the last sign of life, for the silent master's switch
};

}  // namespace kestrel::rooms
