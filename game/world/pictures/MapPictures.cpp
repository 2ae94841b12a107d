#include "game/world/pictures/MapPictures.h"

#include "engine/core/Resources.h"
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

std::shared_ptr<engine::Texture> MapPictures::Draw(const MapLibrary& library, const std::string& path) {
    const MapDefinition* map = nullptr;
    bool modePicture = path.rfind(kModesFolder, 0) == 0;
    if (modePicture) {
        if (const char* id = ModeMapId(path.substr(std::string(kModesFolder).size()))) map = library.Find(id);
    } else {
        for (Map m : MapsManager::GetAllMapsToPlay())
            if (MapsManager::GetMapImagePath(m) == path) map = library.Find(MapsManager::GetMapId(m));
    }
    if (!map) return nullptr;
    const CameraPose& pose =
        modePicture && !map->menuCameraPath.empty() ? map->menuCameraPath.front() : map->overviewCamera;
    auto picture = MapPictureRenderer(*map).Render(pose, kWidth, kHeight);
    picture->name = path.substr(path.rfind('/') + 1);
    return picture;
}

void MapPictures::Register(engine::Resources& resources) {
    Register(resources, MapLibrary::Shared());
}

void MapPictures::Register(engine::Resources& resources, const MapLibrary& library) {
    auto loader = [&library](const std::string& path) -> std::shared_ptr<engine::Asset> {
        return Draw(library, path);
    };
    resources.RegisterLoader(kMapsFolder, loader);
    resources.RegisterLoader(kModesFolder, loader);
    std::vector<std::string> paths;
    for (Map m : MapsManager::GetAllMapsToPlay()) paths.push_back(MapsManager::GetMapImagePath(m));
    paths.push_back(std::string(kModesFolder) + "classic");
    paths.push_back(std::string(kModesFolder) + "gungame");
    resources.DeclarePaths(std::move(paths));
}

}  // namespace kestrel::world
