#pragma once

#include "content/gen/textures/SurfacePattern.h"
#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// The pattern a solid is drawn with, read from its surface tag, its colour (the map's palette)
// and its shape: metal stays metal, dirt is sand, and concrete becomes brick when it is red,
// plaster on warm walls, tiles on pale neutral floors, wood on small brown crates.
content::SurfacePattern PatternOf(const Solid& solid);

}  // namespace kestrel::world
