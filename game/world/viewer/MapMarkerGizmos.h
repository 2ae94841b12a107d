#pragma once

#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// Visible stand-ins for a map's invisible markers, for the map viewer: spawn points as posts in
// their team's colour, patrol points as pads of their go area with their look spots, bomb sites
// as see-through boxes with their bombs, ladders as see-through boxes.
class MapMarkerGizmos {
public:
    static constexpr const char* kRootName = "Map Markers";
    static void Build(const MapDefinition& map);
};

}  // namespace kestrel::world
