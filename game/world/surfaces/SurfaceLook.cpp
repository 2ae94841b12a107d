/*
 * Picks a solid's pattern by a chain of tests in which the first match wins, so the order of the
 * returns is part of the rule.
 */
#include "game/world/surfaces/SurfaceLook.h"

#include <algorithm>

namespace kestrel::world {

using content::SurfacePattern;

SurfacePattern PatternOf(const Solid& solid) {
    if (solid.surface == Surface::Metal) return SurfacePattern::Metal;
    if (solid.surface == Surface::Dirt) return SurfacePattern::Sand;
    const Color& c = solid.color;
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Black has hi 0: the test avoids dividing by zero and leaves it neutral, not warm.
    float saturation = hi > 0 ? (hi - lo) / hi : 0;
    bool warm = c.r >= c.g && c.g >= c.b && saturation > 0.18f;
    bool red = c.g < c.r * 0.65f && c.b < c.r * 0.65f;
    Vector3 s = solid.size;
    bool slab = s.y <= 1.01f && std::min(s.x, s.z) >= 4.f;  // a floor
    bool crate = std::max({s.x, s.y, s.z}) <= 2.5f && solid.shape == SolidShape::Box;
    // Tested before the shape, so a red floor is brick too: (0.6, 0.3, 0.2) passes because 0.3 and
    // 0.2 are below 0.39.
    if (red) return SurfacePattern::Brick;
    if (crate && warm && hi < 0.75f) return SurfacePattern::Wood;
    if (slab) return warm ? SurfacePattern::Sand : (hi > 0.6f ? SurfacePattern::Tiles : SurfacePattern::Concrete);
    if (warm) return SurfacePattern::Plaster;
    return SurfacePattern::Concrete;
}

}  // namespace kestrel::world
