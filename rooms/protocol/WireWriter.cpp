/*
 * Appends varints with the lowest seven bits first and floats as their four bit-pattern bytes,
 * lowest byte first, to the writer's buffer.
 */
#include "rooms/protocol/WireWriter.h"

#include <cstring>

namespace kestrel::rooms {

void WireWriter::Varint(std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

void WireWriter::Float(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

}  // namespace kestrel::rooms
