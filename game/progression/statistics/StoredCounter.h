#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// An integer counter in the player's store. A key that holds something other than a number reads
// as 0 with a warning, and adding to it starts again from 0.
struct StoredCounter {
    static int32_t Read(const std::string& key);
    // Stores the counter + delta, held within the 32-bit range.
    static void Add(const std::string& key, int32_t delta);
};

}  // namespace kestrel
