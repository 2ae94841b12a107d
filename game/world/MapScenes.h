#pragma once

#include <string_view>

#include "game/catalogue/Map.h"

namespace kestrel::engine {
class Scene;
}

namespace kestrel::world {

// The entry points the scene list calls: fill a map's scene, or the menu's backdrop, from the
// game's map files. A missing or broken map logs one error and leaves the scene empty of it.
class MapScenes {
public:
    // The map whose geometry the menu shows behind its panels.
    static constexpr std::string_view kBackdropMapId = "desert_city";

    static bool Populate(engine::Scene& scene, Map map);
    static bool Populate(engine::Scene& scene, std::string_view mapId);
    static bool PopulateBackdrop(engine::Scene& scene);
};

// Short form for the scene list.
inline bool PopulateMapScene(engine::Scene& scene, Map map) { return MapScenes::Populate(scene, map); }

}  // namespace kestrel::world
