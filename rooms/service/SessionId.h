#pragma once

#include <cstdint>

namespace kestrel::rooms {

// A connection as the service knows it: whoever binds the service to a transport picks the
// numbers (never 0) and maps them back to its peers.
using SessionId = std::uint64_t;

}  // namespace kestrel::rooms
