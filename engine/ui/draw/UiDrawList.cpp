/*
 * Converts float colours to bytes by clamping, then rounding: 0.5 becomes 128, and 1.7 becomes
 * 255.
 */
#include "engine/ui/draw/UiDrawList.h"

#include <cmath>

namespace kestrel::engine {

Color32 Color32::From(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace kestrel::engine
