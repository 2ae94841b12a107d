#pragma once

#include "game/catalogue/Map.h"

namespace kestrel::engine {
class Scene;
}

namespace kestrel {

// Where scenes get their world from the map loader: a map scene its geometry and markers (spawn
// points, waypoints, bomb sites, ladders), the menu a map as its backdrop.
class MapSceneHooks {
public:
    static void AddMapContent(engine::Scene& scene, Map map);
    static void AddMenuBackdrop(engine::Scene& scene);
};

}  // namespace kestrel
