#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "rooms/protocol/Limits.h"
#include "rooms/protocol/Message.h"
#include "rooms/protocol/ProtocolError.h"

namespace kestrel::rooms {

// Reads one whole message from untrusted bytes. It never reads past the buffer, checks every
// length and count against the limits and against the bytes left before allocating, and refuses
// anything malformed with the rule and offset. Canonical: what decodes encodes to the same bytes.
class MessageDecoder {
public:
    explicit MessageDecoder(Limits limits = {}) : limits(limits) {}

    // Fills out (reusing its storage) or returns why not; out is unspecified after an error. A
    // message from a client must not carry a sender.
    std::optional<ProtocolError> Decode(std::span<const std::uint8_t> bytes, MessageSource source, Message& out) const;

    const Limits& GetLimits() const { return limits; }

private:
    Limits limits;
};

}  // namespace kestrel::rooms
