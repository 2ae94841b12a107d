/*
 * Turns each colour into one linear-light brightness and compares two of them, lighter over
 * darker, so the order of the arguments does not matter.
 */
#include "engine/core/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace kestrel::engine {

namespace {
float Linear(float channel) {
    // Clamped, so a channel above 1 counts as 1.
    float c = std::clamp(channel, 0.f, 1.f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float RelativeLuminance(const Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(const Color& a, const Color& b) {
    float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace kestrel::engine
