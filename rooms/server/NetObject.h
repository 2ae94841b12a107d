#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rooms/ops/NetId.h"
#include "rooms/protocol/Message.h"
#include "rooms/protocol/Quat.h"
#include "rooms/protocol/Value.h"
#include "rooms/protocol/Vec3.h"

namespace kestrel::rooms {

// A live networked object: its creation as the room ordered it, with the latest pose, for the
// late joiner's replay.
struct NetObject {
    std::int32_t netId = 0;
    std::int32_t owner = 0;
    std::string templateName;
    Vec3 position;
    Quat rotation;
    std::optional<std::int32_t> timeMs;  // the owner's clock of the latest pose, from the first transform on
    std::int64_t seq = 0;
};

// A buffered call kept for later joiners, as it was relayed.
struct BufferedCall {
    std::int32_t netId = 0;
    bool forMasterOnly = false;  // a late joiner is not the master, so it does not get these
    Message raised;
};

}  // namespace kestrel::rooms
