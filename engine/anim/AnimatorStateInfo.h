#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel::engine {

// A snapshot of the state a layer plays.
struct AnimatorStateInfo {
    std::string name;      // "Fire"
    std::string fullPath;  // "Layer Overlay.Fire"
    uint32_t nameHash = 0;
    uint32_t fullPathHash = 0;
    float normalizedTime = 0;  // keeps counting past 1 (whole part = completed passes)
    float length = 0;          // seconds of one pass at speed 1
    float speed = 1;
    bool loop = false;
    bool valid = false;

    // The bare name or the "Layer.State" path.
    bool IsName(std::string_view n) const { return valid && (n == name || n == fullPath); }
};

}  // namespace kestrel::engine
