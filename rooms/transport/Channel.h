#pragma once

#include <cstdint>

namespace kestrel::rooms {

// Every operation and event goes reliable and ordered; only transforms go on the unreliable
// sequenced channel, where a late one is dropped rather than delivered behind a newer one.
enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };

inline constexpr std::uint8_t kChannelCount = 2;

}  // namespace kestrel::rooms
