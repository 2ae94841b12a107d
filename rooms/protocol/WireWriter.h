/*
 * Encodes primitive values onto the end of a vector the caller owns, in the forms WireReader takes
 * back. Signed numbers go through Varint after zigzag and floats through Fixed32, so byte order is
 * decided in one place for each.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace kestrel::rooms {

// Appends the wire's primitive forms to a byte buffer. Inline: the encoder calls these for
// every field of every relayed message.
class WireWriter {
public:
    explicit WireWriter(std::vector<std::uint8_t>& out) : out(out) {}

    void Byte(std::uint8_t b) { out.push_back(b); }
    void Varint(std::uint64_t v) {
        // Ten bytes hold the largest value, as 64 bits in groups of 7 need ten groups. 300 becomes
        // 0xAC 0x02.
        std::uint8_t buffer[10];
        std::size_t n = 0;
        while (v >= 0x80) {
            buffer[n++] = static_cast<std::uint8_t>(v | 0x80);
            v >>= 7;
        }
        buffer[n++] = static_cast<std::uint8_t>(v);
        out.insert(out.end(), buffer, buffer + n);
    }
    // Zigzag keeps small negatives short: -1 becomes 1 and 1 becomes 2. The left shift is done
    // unsigned, and v >> 63 is all ones for a negative v.
    void SignedVarint(std::int64_t v) { Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void Float(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Fixed32(bits);
    }
    void Fixed32(std::uint32_t bits) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                       static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        out.insert(out.end(), bytes, bytes + 4);
    }
    void Bytes(std::string_view bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
    // Counts whatever the vector held before this writer was made as well.
    std::size_t Offset() const { return out.size(); }

private:
    // A reference, so the vector must outlive the writer.
    std::vector<std::uint8_t>& out;
};

}  // namespace kestrel::rooms
