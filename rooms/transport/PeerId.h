#pragma once

#include <cstdint>

namespace kestrel::rooms {

// A connection on a server: its slot and which connection of that slot, so a handle kept past a
// disconnect never reaches the next connection in the same slot.
struct PeerId {
    std::uint16_t slot = 0;
    std::uint32_t generation = 0;

    bool operator==(const PeerId&) const = default;
};

}  // namespace kestrel::rooms
