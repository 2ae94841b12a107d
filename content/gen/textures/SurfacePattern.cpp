/*
 * Maps each pattern to its name and to the metres one copy covers, which must fit the grid that
 * SurfaceTextures draws: 4 bricks across 1.2 m make 30 cm each.
 */
#include "content/gen/textures/SurfacePattern.h"

namespace kestrel::content {

std::string_view ToString(SurfacePattern pattern) {
    switch (pattern) {
        case SurfacePattern::Sand: return "Sand";
        case SurfacePattern::Plaster: return "Plaster";
        case SurfacePattern::Brick: return "Brick";
        case SurfacePattern::Concrete: return "Concrete";
        case SurfacePattern::Metal: return "Metal";
        case SurfacePattern::Wood: return "Wood";
        case SurfacePattern::Tiles: return "Tiles";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new pattern lacks a case.
    return "Concrete";
}

float TileMetres(SurfacePattern pattern) {
    switch (pattern) {
        case SurfacePattern::Sand: return 4.f;
        case SurfacePattern::Plaster: return 3.f;
        case SurfacePattern::Brick: return 1.2f;  // bricks of 30 x 15 cm
        case SurfacePattern::Concrete: return 4.f;  // slabs of 2 m
        case SurfacePattern::Metal: return 2.f;
        case SurfacePattern::Wood: return 1.2f;
        case SurfacePattern::Tiles: return 2.f;  // tiles of 50 cm
    }
    return 4.f;
}

}  // namespace kestrel::content
