#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace kestrel::engine {

// Hash for an ordered pair of 64-bit ids (collider or body pairs).
struct IdPairHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
        return std::hash<uint64_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
};

}  // namespace kestrel::engine
