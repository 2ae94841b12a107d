/*
 * Finds a map definition by id, records it in LoadedMap and hands it to MapSceneLoader, provided
 * the lookup succeeded and the given scene is the active one. Matches and the menu backdrop take
 * separate routes, and both return false when nothing was loaded.
 */
#include "game/world/MapScenes.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/LoadedMap.h"
#include "game/world/MapLibrary.h"
#include "game/world/MapSceneLoader.h"

namespace kestrel::world {

namespace {

const MapDefinition* FindMap(std::string_view id) {
    const MapDefinition* map = MapLibrary::Shared().Find(id);
    if (!map) engine::LogError("map \"" + std::string(id) + "\" is missing or broken; its scene stays empty");
    return map;
}

// Objects are created in the active scene; the scene list hands us the one being built.
bool IsActive(const engine::Scene& scene) {
    if (engine::Engine::Get().ActiveScene() == &scene) return true;
    engine::LogError("map content can only be added to the active scene \"" + scene.Name() + "\"");
    return false;
}

}  // namespace

bool MapScenes::Populate(engine::Scene& scene, Map map) { return Populate(scene, MapsManager::GetMapId(map)); }

bool MapScenes::Populate(engine::Scene& scene, std::string_view mapId) {
    const MapDefinition* map = FindMap(mapId);
    // Assigned before the checks, so a failed lookup clears the previous map instead of leaving it
    // recorded.
    LoadedMap::Get().definition = map;
    if (!map || !IsActive(scene)) return false;
    MapSceneLoader::LoadMatch(*map);
    return true;
}

bool MapScenes::PopulateBackdrop(engine::Scene& scene) {
    // The backdrop never counts as the loaded map, even when its definition is found.
    LoadedMap::Get().definition = nullptr;
    const MapDefinition* map = FindMap(kBackdropMapId);
    if (!map || !IsActive(scene)) return false;
    MapSceneLoader::LoadBackdrop(*map);
    return true;
}

}  // namespace kestrel::world
