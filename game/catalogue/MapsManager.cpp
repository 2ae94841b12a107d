/*
 * Serves the map catalogue: ids, names, scene indices, pictures and the maps of each game mode.
 * Most answers come from one static table searched from the top, but a map's scene index is
 * computed from its enum value, so table and formula have to agree. Lookups by index or id fall
 * back to Menu, whereas asking for a map, id or picture that the catalogue lacks throws.
 */
#include "game/catalogue/MapsManager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "game/catalogue/PictureLoader.h"

namespace kestrel {

namespace {

struct MapRow {
    Map map;
    // Empty for Tutorial, for which GetMapId throws.
    std::optional<std::string> id;
    std::string name;
    // Read by GetMapByIndex and must equal what GetSceneIndexOfMap computes for the same map, or
    // the two stop being inverses.
    int sceneIndex;
    std::optional<std::string> picture;
};

// Built on the first call and constant from then on, so the pointers and references that FindRow
// and RowOf return stay valid.
const std::vector<MapRow>& Rows() {
    static const std::vector<MapRow> rows = {
        {Map::Menu, "main_menu", "Menu", 0, std::nullopt},
        {Map::Result, "game_result", "Result", 1, std::nullopt},
        {Map::WeaponPaint, "weapon_paint", "Weapon paint", 2, std::nullopt},
        {Map::Tutorial, std::nullopt, "Tutorial", 0, std::nullopt},
        {Map::Dust, "desert_2", "Desert 2", 3, "images/menu/maps/dust_full"},
        {Map::Mirage, "desert_city", "Desert city", 4, "images/menu/maps/mirage_full"},
        {Map::_3000, "_3000", "$3000", 5, "images/menu/maps/_3000_full"},
        {Map::Trix, "trix", "Trix", 6, "images/menu/maps/trix_full"},
        {Map::ControlsCustomization, "hud_customization", "HUD customization", 7, std::nullopt},
        {Map::Inferno, "fury", "Fury", 8, "images/menu/maps/inferno_full"},
        {Map::CaseOpen, "case_open", "Case open", 9, std::nullopt},
        {Map::ShopMenu, "shop_menu", "Shop menu", 11, std::nullopt},
        {Map::SpraysShop, "sprays_shop", "Sprays shop", 12, std::nullopt},
        {Map::Skyscraper, "skyscraper", "Skyscraper", 14, "images/menu/maps/skyscraper_full"},
        {Map::Overkill, "overkill", "Overkill", 15, "images/menu/maps/overkill_full"},
        {Map::TrainStation, "train_station", "Train station", 16, "images/menu/maps/train_station_full"},
        {Map::TramDepot, "tram_depot", "Tram depot", 17, "images/menu/maps/tram_depot_full"},
    };
    return rows;
}

const MapRow* FindRow(Map map) {
    for (const auto& r : Rows())
        if (r.map == map) return &r;
    return nullptr;
}

const MapRow& RowOf(Map map) {
    if (const MapRow* r = FindRow(map)) return *r;
    throw std::out_of_range("map " + std::to_string(static_cast<int>(map)) + " is not in the catalogue");
}

}  // namespace

int MapsManager::GetSceneIndexOfMap(Map map) {
    int value = static_cast<int>(map);
    if (map == Map::Result || map == Map::WeaponPaint) return value;
    // Tutorial has no scene index of its own, so from Dust on the index is one below the enum
    // value: Dust 4 gives 3, TramDepot 18 gives 17. A map added after TramDepot needs this upper
    // bound moved.
    if (value >= static_cast<int>(Map::Dust) && value <= static_cast<int>(Map::TramDepot)) return value - 1;
    // Menu and Tutorial both end here with scene 0.
    return 0;
}

Map MapsManager::GetMapByIndex(int index) {
    // 17 is the index of TramDepot, the last row, so a later map needs this bound raised as well.
    // Indices 10 and 13 pass the test but match no row, and the loop then falls through to Menu.
    if (index < 1 || index > 17) return Map::Menu;
    for (const auto& r : Rows())
        if (r.sceneIndex == index && r.map != Map::Tutorial) return r.map;
    return Map::Menu;
}

std::string MapsManager::GetMapName(Map map) {
    return RowOf(map).name;
}

std::string MapsManager::GetMapId(Map map) {
    const MapRow& r = RowOf(map);
    if (!r.id) throw std::logic_error("map " + r.name + " has no id");
    return *r.id;
}

Map MapsManager::GetMapById(const std::string& id) {
    // An empty optional never equals a string, so Tutorial is not found by any id, not even an
    // empty one.
    for (const auto& r : Rows())
        if (r.id == id) return r.map;
    return Map::Menu;
}

std::vector<Map> MapsManager::GetGameModeMaps(GameMode mode) {
    switch (mode) {
        case GameMode::Classic:
            return {Map::Skyscraper, Map::TrainStation, Map::Dust, Map::Inferno, Map::Mirage};
        case GameMode::GunGame:
            return {Map::Overkill, Map::TramDepot, Map::Trix, Map::_3000};
    }
    throw std::out_of_range("game mode outside the enum");
}

// Classic maps come first, then the gun game ones, each in its mode's order: 5 + 4 = 9 maps.
std::vector<Map> MapsManager::GetAllMapsToPlay() {
    std::vector<Map> maps = GetGameModeMaps(GameMode::Classic);
    for (Map m : GetGameModeMaps(GameMode::GunGame)) maps.push_back(m);
    return maps;
}

// Classic is searched first, so a map put in both lists would report Classic. Scenes in neither
// list, such as Menu or ShopMenu, throw.
GameMode MapsManager::GetMapGameMode(Map map) {
    for (GameMode mode : {GameMode::Classic, GameMode::GunGame}) {
        auto maps = GetGameModeMaps(mode);
        if (std::find(maps.begin(), maps.end(), map) != maps.end()) return mode;
    }
    throw std::logic_error("map " + std::to_string(static_cast<int>(map)) + " belongs to no game mode");
}

std::string MapsManager::GetMapImagePath(Map map) {
    const MapRow& r = RowOf(map);
    if (!r.picture) throw std::logic_error("map " + r.name + " has no picture");
    return *r.picture;
}

// A map without a picture throws in GetMapImagePath, before the loader is called.
std::shared_ptr<engine::Sprite> MapsManager::GetMapImage(Map map) {
    return PictureLoader::Load(GetMapImagePath(map));
}

// Follows the table's order and includes menus, shops and Tutorial; GetAllMapsToPlay gives only
// the maps that have a game mode. The list is filled once, and callers share it by reference.
const std::vector<Map>& MapsManager::AllMaps() {
    static const std::vector<Map> maps = [] {
        std::vector<Map> out;
        for (const auto& r : Rows()) out.push_back(r.map);
        return out;
    }();
    return maps;
}

}  // namespace kestrel
