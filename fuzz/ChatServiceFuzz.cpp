// The chat service fed scripts of client messages (rooms/samples/ChatDrill.h says how they read):
// nothing may crash, everything it answers must encode and every batch must read as the client
// reads it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "rooms/samples/ChatDrill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (kestrel::rooms::DrillChat(std::span<const std::uint8_t>(data, size))) __builtin_trap();
    return 0;
}
