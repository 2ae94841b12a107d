#include "game/autopilot/LookGain.h"

#include <algorithm>
#include <cmath>

namespace kestrel {

namespace {

// Turns this small are lost in the noise of the body's own motion.
constexpr float kMinObservedDegrees = 0.05f;
constexpr float kMinGain = 1e-4f, kMaxGain = 100.f;
constexpr float kLearnRate = 0.5f;

}  // namespace

void LookGain::Observe(float lookX, float yawDegrees) {
    if (std::abs(lookX * gain) < kMinObservedDegrees || std::abs(yawDegrees) < kMinObservedDegrees) return;
    float measured = yawDegrees / lookX;
    // A turn the other way means something else turned the body (a respawn, a teleport).
    if (!(measured > 0)) return;
    gain += (std::clamp(measured, kMinGain, kMaxGain) - gain) * kLearnRate;
}

}  // namespace kestrel
