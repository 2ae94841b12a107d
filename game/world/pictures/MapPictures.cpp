/*
 * Feeds the menu's map and mode pictures to the resources. Register ties one loader to both
 * folders and declares the paths; the loader finds the map through PicturedMap, then ray casts it
 * with Draw or hands out a blank texture. A path of no map or mode gives null in both cases. The
 * loader holds the library by reference, so the library must live as long as the loader can be
 * called.
 */
#include "game/world/pictures/MapPictures.h"

#include "engine/core/Resources.h"
#include "engine/core/Texture.h"
#include "game/catalogue/MapsManager.h"
#include "game/world/MapLibrary.h"
#include "game/world/pictures/MapPictureRenderer.h"

namespace kestrel::world {

namespace {

constexpr const char* kMapsFolder = "images/menu/maps/";
constexpr const char* kModesFolder = "images/menu/modes/";

// The map shown for each mode's picture.
const char* ModeMapId(const std::string& mode) {
    if (mode == "classic") return "desert_2";
    if (mode == "gungame") return "overkill";
    return nullptr;
}

}  // namespace

namespace {

// The map a picture path shows, and from which camera; none for a path of no map or mode.
const MapDefinition* PicturedMap(const MapLibrary& library, const std::string& path, const CameraPose** pose) {
    const MapDefinition* map = nullptr;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    bool modePicture = path.rfind(kModesFolder, 0) == 0;
    if (modePicture) {
        if (const char* id = ModeMapId(path.substr(std::string(kModesFolder).size()))) map = library.Find(id);
    } else {
        for (Map m : MapsManager::GetAllMapsToPlay())
            if (MapsManager::GetMapImagePath(m) == path) map = library.Find(MapsManager::GetMapId(m));
    }
    // A mode's map without a menu camera path falls back to its overview camera. The pose points
    // into the map and is set only when a map is found.
    if (map) *pose = modePicture && !map->menuCameraPath.empty() ? &map->menuCameraPath.front() : &map->overviewCamera;
    return map;
}

std::shared_ptr<engine::Texture> Named(std::shared_ptr<engine::Texture> picture, const std::string& path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path becomes the
    // name.
    picture->name = path.substr(path.rfind('/') + 1);
    return picture;
}

}  // namespace

std::shared_ptr<engine::Texture> MapPictures::Draw(const MapLibrary& library, const std::string& path) {
    const CameraPose* pose = nullptr;
    const MapDefinition* map = PicturedMap(library, path, &pose);
    if (!map) return nullptr;
    return Named(MapPictureRenderer(*map).Render(*pose, kWidth, kHeight), path);
}

void MapPictures::Register(engine::Resources& resources, Seen seen) {
    Register(resources, MapLibrary::Shared(), seen);
}

void MapPictures::Register(engine::Resources& resources, const MapLibrary& library, Seen seen) {
    auto loader = [&library, seen](const std::string& path) -> std::shared_ptr<engine::Asset> {
        if (seen == Seen::Yes) return Draw(library, path);
        const CameraPose* pose = nullptr;
        // The pose goes unused here; the lookup only keeps unknown paths null, as they are when
        // drawing.
        if (!PicturedMap(library, path, &pose)) return nullptr;
        return Named(std::make_shared<engine::Texture>(kWidth, kHeight), path);
    };
    resources.RegisterLoader(kMapsFolder, loader);
    resources.RegisterLoader(kModesFolder, loader);
    std::vector<std::string> paths;
    for (Map m : MapsManager::GetAllMapsToPlay()) paths.push_back(MapsManager::GetMapImagePath(m));
    // The modes named here must match those in ModeMapId, or a declared path would load nothing.
    paths.push_back(std::string(kModesFolder) + "classic");
    paths.push_back(std::string(kModesFolder) + "gungame");
    resources.DeclarePaths(std::move(paths));
}

}  // namespace kestrel::world
