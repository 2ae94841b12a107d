#include "game/scenes/MapSceneHooks.h"

#if KESTREL_HAS_GAME_WORLD
#include "game/world/MapScenes.h"
#endif

namespace kestrel {

void MapSceneHooks::AddMapContent(engine::Scene& scene, Map map) {
#if KESTREL_HAS_GAME_WORLD
    world::PopulateMapScene(scene, map);
#else
    (void)scene;
    (void)map;
#endif
}

}  // namespace kestrel
