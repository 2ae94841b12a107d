#pragma once

#include <memory>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::engine {
class Mesh;
}

namespace kestrel::world {

class MapOcclusion;

// The drawn surface of one solid in world space: every face cut into cells of about a metre, so
// the occlusion baked into the vertex colours can darken the foot of a wall; open cells joined
// again into large rectangles; cells that lie against another solid (a wall's foot in the floor,
// a crate's bottom) left out.
std::shared_ptr<engine::Mesh> SolidSurfaceMesh(const MapDefinition& map, int solidIndex,
                                               const MapOcclusion& occlusion);

}  // namespace kestrel::world
