#pragma once

#include <cstddef>

namespace kestrel::rooms {

// Hard bounds of one message, checked by the decoder before anything is allocated and by the
// encoder so that nothing is sent that the other side would refuse. The policy of each operation
// narrows them further (property strings to 256 bytes, 64 keys per table).
struct Limits {
    std::size_t maxMessageBytes = 16 * 1024;
    std::size_t maxStringBytes = 4 * 1024;  // an RPC's JSON argument may fill its 4 KiB
    std::size_t maxKeyBytes = 32;
    std::size_t maxElements = 1024;  // per array
    std::size_t maxTableEntries = 64;  // per table; keys are checked for repeats pairwise
    std::size_t maxValues = 4096;    // in the whole message, so the decoded tree stays small
    std::size_t maxDepth = 8;        // the parameter table is depth 1
};

}  // namespace kestrel::rooms
