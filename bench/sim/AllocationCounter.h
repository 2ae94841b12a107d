#pragma once

#include <cstdint>

namespace kestrel::bench {

// Counts the heap allocations of the whole program (operator new replaced in this benchmark
// binary), so a benchmark can read how many a stretch of frames made.
struct AllocationCounter {
    static uint64_t Count();
};

}  // namespace kestrel::bench
