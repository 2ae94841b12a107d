#pragma once

#include <vector>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// Visible stand-ins for a map's invisible markers, for the map viewer: spawn points as posts in
// their team's colour, patrol points as pads of their go area with their look spots, bomb sites
// as see-through boxes with their bombs, ladders as see-through boxes.
class MapMarkerGizmos {
public:
    static constexpr const char* kRootName = "Map Markers";
    static constexpr Color kCtSpawn{0.23f, 0.48f, 0.88f, 1}, kTSpawn{0.91f, 0.53f, 0.16f, 1};
    static constexpr Color kPatrolPoint{0.24f, 0.77f, 0.42f, 0.6f}, kSitePoint{0.95f, 0.8f, 0.2f, 0.6f};
    static constexpr Color kLookSpot{1, 1, 1, 1}, kBombSite{0.9f, 0.2f, 0.2f, 0.2f};
    static constexpr Color kBomb{0.8f, 0.1f, 0.1f, 1}, kLadder{0.6f, 0.3f, 0.9f, 0.3f};
    static void Build(const MapDefinition& map);

    // What each colour stands for, for the viewer's legend.
    struct LegendEntry {
        const char* name;
        Color color;
    };
    static const std::vector<LegendEntry>& Legend();
};

}  // namespace kestrel::world
