#pragma once

#include <vector>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// The colours that cover most of a map: floors (faces looking up) and walls (faces looking
// sideways), weighed by area. A colour counts as dominant when it covers at least kShare of its
// kind; the largest always does.
struct DominantColours {
    static constexpr float kShare = 0.1f;
    std::vector<Color> floors, walls;
    static DominantColours Of(const MapDefinition& map);
};

}  // namespace kestrel::world
