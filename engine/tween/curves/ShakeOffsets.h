#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace kestrel::engine {

// The offsets of a shake: the value jumps between points around its rest position, each roughly
// opposite the last, `vibrato` times a second, shrinking to nothing when it fades out, and ends
// at rest. Directions come from a seed, so nothing is stored per step.
class ShakeOffsets {
public:
    void Setup(float duration, float strength, int vibrato, float randomness, bool fadeOut, uint32_t seed,
               float firstAngle);
    // Offset in the XY plane at `t` (0..1 of the shake's duration).
    Vector2 At(float t) const;
    int StepCount() const { return steps; }

private:
    Vector2 Target(int step) const;

    float strength = 0;
    float randomness = 0;
    float firstAngle = 0;
    uint32_t seed = 0;
    int steps = 2;
    bool fadeOut = true;
};

}  // namespace kestrel::engine
