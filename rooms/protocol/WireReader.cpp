/*
 * Decodes the wire's primitive values from one borrowed byte span, moving a single cursor, pos,
 * forward as each read succeeds. A read returns no value on success and a ProtocolError otherwise,
 * so callers chain reads with an if. SignedVarint and Float are built on Varint and Fixed32 and
 * pass their errors on unchanged. Out parameters are written on success only.
 */
#include "rooms/protocol/WireReader.h"

#include <cstring>

namespace kestrel::rooms {

std::optional<ProtocolError> WireReader::Byte(std::uint8_t& out) {
    if (Remaining() < 1) return Truncated();
    out = bytes[pos++];
    return std::nullopt;
}

// Errors carry the offset where the varint began, not the byte that failed, although pos has
// already moved past the bytes consumed.
std::optional<ProtocolError> WireReader::Varint(std::uint64_t& out, int maxBits) {
    const std::size_t start = pos;
    // Rounds up to whole 7-bit groups: 16 bits take 3 bytes, 32 take 5 and 64 take 10.
    const int maxBytes = (maxBits + 6) / 7;
    std::uint64_t value = 0;
    for (int i = 0; i < maxBytes; ++i) {
        if (Remaining() < 1) return ProtocolError{ProtocolErrorCode::Truncated, start, 0, 0};
        const std::uint8_t b = bytes[pos++];
        const int shift = 7 * i;
        // The last byte may only hold the bits the width has left.
        if (i == maxBytes - 1 && (b >> (maxBits - shift)) != 0) return ProtocolError{ProtocolErrorCode::BadVarint, start, 0, 0};
        value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            // A final zero group adds nothing, so 0x80 0x00 would be a second spelling of 0. A
            // single 0x00 is the proper one, hence i > 0.
            if (b == 0 && i > 0) return ProtocolError{ProtocolErrorCode::BadVarint, start, 0, 0};
            out = value;
            return std::nullopt;
        }
    }
    return ProtocolError{ProtocolErrorCode::BadVarint, start, 0, 0};
}

std::optional<ProtocolError> WireReader::SignedVarint(std::int64_t& out, int maxBits) {
    std::uint64_t zigzag = 0;
    if (auto error = Varint(zigzag, maxBits)) return error;
    // Undoes zigzag: the low bit is the sign, so 1 gives 0 ^ -1 = -1, 2 gives 1 and 3 gives 1 ^ -1
    // = -2.
    out = static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
    return std::nullopt;
}

std::optional<ProtocolError> WireReader::Fixed32(std::uint32_t& out) {
    if (Remaining() < 4) return Truncated();
    out = 0;
    for (int i = 0; i < 4; ++i) out |= static_cast<std::uint32_t>(bytes[pos + i]) << (8 * i);
    pos += 4;
    return std::nullopt;
}

std::optional<ProtocolError> WireReader::Float(float& out) {
    std::uint32_t bits = 0;
    if (auto error = Fixed32(bits)) return error;
    // Copies the bit pattern as it is, so NaN and infinities come through here; CheckPose and
    // CheckPropertySize refuse them later.
    std::memcpy(&out, &bits, sizeof out);
    return std::nullopt;
}

std::optional<ProtocolError> WireReader::Bytes(std::size_t n, std::string_view& out) {
    // Compares against what is left rather than computing pos + n, which could wrap for a huge n.
    if (Remaining() < n) return Truncated();
    // Nothing is copied: the view is good only while the buffer behind the span lives.
    out = std::string_view(reinterpret_cast<const char*>(bytes.data() + pos), n);
    pos += n;
    return std::nullopt;
}

}  // namespace kestrel::rooms
