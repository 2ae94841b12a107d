#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rooms/protocol/Limits.h"
#include "rooms/protocol/Message.h"
#include "rooms/protocol/ProtocolError.h"

namespace kestrel::rooms {

// Writes messages in the wire format. It checks the same limits as the decoder, so a message that
// encodes is one the other side accepts.
// The pose of a transform that travels in the wire's short form; null for any other message.
const PackedPose* ShortFormPose(const Message& message);

class MessageEncoder {
public:
    explicit MessageEncoder(Limits limits = {}) : limits(limits) {}

    // Replaces out with the message's bytes; on an error out holds nothing useful. The sender is
    // written only when set, which is the server's business.
    std::optional<ProtocolError> Encode(const Message& message, std::vector<std::uint8_t>& out) const;

    const Limits& GetLimits() const { return limits; }

private:
    Limits limits;
};

}  // namespace kestrel::rooms
