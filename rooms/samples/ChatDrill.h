#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrel::rooms {

// Puts a script of untrusted client messages through a fresh chat service with two members of
// one channel. Each step: a byte (bit 0 the session, bit 1 a Tick after it, bits 2-7 milliseconds
// that pass), a 16-bit little-endian length and that many bytes of a message. Returns what went
// wrong (an answer that cannot be encoded, a batch the client's reader refuses), or none.
std::optional<std::string> DrillChat(std::span<const std::uint8_t> script);

// Scripts to start from: publishes, a text naming another actor, history, unsubscribing, junk.
std::vector<std::vector<std::uint8_t>> ChatDrillSeeds();

}  // namespace kestrel::rooms
