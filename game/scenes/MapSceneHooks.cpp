/*
 * Forwards to the map loader: map content for the given map, the backdrop without one.
 */
#include "game/scenes/MapSceneHooks.h"

#include "game/world/MapScenes.h"

namespace kestrel {

void MapSceneHooks::AddMapContent(engine::Scene& scene, Map map) { world::PopulateMapScene(scene, map); }

void MapSceneHooks::AddMenuBackdrop(engine::Scene& scene) { world::MapScenes::PopulateBackdrop(scene); }

}  // namespace kestrel
