#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kestrel::rooms {

// Puts untrusted bytes through a fresh socket-free service the way a connection would: decoded
// as a client's message, sent by a member of a room of three (with live objects, a buffered
// call and a scene) on both channels and by a session still at its hello, then a few ticks.
// Returns what went wrong (a reply that could not be sent, a room over its size), or none.
std::optional<std::string> DrillService(std::span<const std::uint8_t> bytes);

}  // namespace kestrel::rooms
