#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrel::rooms {

// Appends the wire's primitive forms to a byte buffer.
class WireWriter {
public:
    explicit WireWriter(std::vector<std::uint8_t>& out) : out(out) {}

    void Byte(std::uint8_t b) { out.push_back(b); }
    void Varint(std::uint64_t v);
    void SignedVarint(std::int64_t v) { Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void Float(float v);
    void Bytes(std::string_view bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
    std::size_t Offset() const { return out.size(); }

private:
    std::vector<std::uint8_t>& out;
};

}  // namespace kestrel::rooms
