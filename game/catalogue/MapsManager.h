#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/GameMode.h"
#include "game/catalogue/Map.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// The scenes and maps: ids, display names, build indexes, pictures and modes.
// Unknown maps, maps without an id or picture, and maps of no mode are programming errors (throw).
class MapsManager {
public:
    // Build index of the map's scene; Menu, Tutorial and values outside 1..18 give 0.
    static int GetSceneIndexOfMap(Map map);
    // The map whose scene has `index` (1..17); any other index gives Menu.
    static Map GetMapByIndex(int index);
    static std::string GetMapName(Map map);
    static std::string GetMapId(Map map);
    // Exact, case-sensitive match; Menu when no map has the id.
    static Map GetMapById(const std::string& id);
    static std::vector<Map> GetGameModeMaps(GameMode mode);
    // The classic maps followed by the gun-game maps.
    static std::vector<Map> GetAllMapsToPlay();
    static GameMode GetMapGameMode(Map map);
    // Resource path of the map's picture ("images/menu/maps/dust_full").
    static std::string GetMapImagePath(Map map);
    // The picture itself, from the game's resources (none when it is not there).
    static std::shared_ptr<engine::Sprite> GetMapImage(Map map);
    // Every member of the enum, in value order.
    static const std::vector<Map>& AllMaps();
};

}  // namespace kestrel
