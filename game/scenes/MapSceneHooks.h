#pragma once

#include "game/foundation/Map.h"

namespace kestrel::engine {
class Scene;
}

namespace kestrel {

// Where a map scene gets its geometry and markers (spawn points, waypoints, bomb sites, ladders)
// from the map loader of game/world, when that library is part of the build.
class MapSceneHooks {
public:
    static void AddMapContent(engine::Scene& scene, Map map);
};

}  // namespace kestrel
