#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "rooms/protocol/ProtocolError.h"

namespace kestrel::rooms {

// Reads the wire's primitive forms; every read checks what is left first, so nothing reads past
// the buffer. Varints must be minimal, so one value has one encoding.
class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::size_t Offset() const { return pos; }
    std::size_t Remaining() const { return bytes.size() - pos; }

    std::optional<ProtocolError> Byte(std::uint8_t& out);
    // maxBits 16, 32 or 64: a value needing more is malformed.
    std::optional<ProtocolError> Varint(std::uint64_t& out, int maxBits);
    std::optional<ProtocolError> SignedVarint(std::int64_t& out, int maxBits);
    std::optional<ProtocolError> Float(float& out);
    std::optional<ProtocolError> Fixed32(std::uint32_t& out);
    // A view of the next n bytes.
    std::optional<ProtocolError> Bytes(std::size_t n, std::string_view& out);

private:
    ProtocolError Truncated() const { return ProtocolError{ProtocolErrorCode::Truncated, pos, 0, 0}; }

    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

}  // namespace kestrel::rooms
