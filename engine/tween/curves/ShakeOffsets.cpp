/*
 * Computes the offsets of a shake on demand. Setup stores the settings and the step count, At
 * finds the step under the played fraction and blends from the previous target to the current one,
 * and Target derives a point from the seed and step number, so equal settings replay the same
 * shake.
 */
#include "engine/tween/curves/ShakeOffsets.h"

#include <algorithm>
#include <cmath>

namespace kestrel::engine {

namespace {
// A well-mixed value in [0, 1) for (seed, step).
float Hash01(uint32_t seed, uint32_t step) {
    uint64_t z = (uint64_t(seed) << 32 | step) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return float(z >> 40) / float(1u << 24);
}
}  // namespace

void ShakeOffsets::Setup(float duration, float strength_, int vibrato, float randomness_, bool fadeOut_,
                         uint32_t seed_, float firstAngle_) {
    strength = strength_;
    randomness = std::clamp(randomness_, 0.f, 180.f);
    fadeOut = fadeOut_;
    seed = seed_;
    firstAngle = firstAngle_;
    // Two steps at least keep steps - 1 in Target above zero; vibrato 10 over 0.5 s gives 5.
    steps = std::max(2, int(float(std::max(vibrato, 0)) * std::max(duration, 0.f)));
}

Vector2 ShakeOffsets::Target(int step) const {
    if (step < 0 || step >= steps - 1) return Vector2(0.f);
    float magnitude = fadeOut ? strength * float(steps - 1 - step) / float(steps - 1) : strength;
    float jitter = randomness * (2.f * Hash01(seed, uint32_t(step)) - 1.f);
    float angle = (firstAngle + 180.f * float(step) + jitter) * math::kDeg2Rad;
    return magnitude * Vector2(std::cos(angle), std::sin(angle));
}

Vector2 ShakeOffsets::At(float t) const {
    float f = std::clamp(t, 0.f, 1.f) * float(steps);
    // At t = 1, int(f) equals steps, so the clamp blends fully onto the last target, which is
    // rest.
    int step = std::min(int(f), steps - 1);
    return glm::mix(Target(step - 1), Target(step), f - float(step));
}

}  // namespace kestrel::engine
