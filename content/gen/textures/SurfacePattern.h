#pragma once

#include <optional>
#include <string_view>

namespace kestrel::content {

// The look of a map surface. The map's own colour tints it; the pattern adds the grain.
enum class SurfacePattern { Sand, Plaster, Brick, Concrete, Metal, Wood, Tiles };

inline constexpr SurfacePattern kSurfacePatterns[] = {SurfacePattern::Sand,  SurfacePattern::Plaster,
                                                      SurfacePattern::Brick, SurfacePattern::Concrete,
                                                      SurfacePattern::Metal, SurfacePattern::Wood,
                                                      SurfacePattern::Tiles};

std::string_view ToString(SurfacePattern pattern);

// Metres one copy of the pattern covers on a surface (bricks are larger than sand grains).
float TileMetres(SurfacePattern pattern);

}  // namespace kestrel::content
