/*
 * Connects the generated pictures to the resource system: it registers a loader for each folder
 * and declares the paths those loaders can draw, without drawing anything itself.
 */
#include "content/gen/icons/GeneratedIcons.h"

#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/sprays/SprayPictures.h"
#include "engine/core/Texture.h"
#include "engine/core/Resources.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

void RegisterGeneratedIcons(engine::Resources& resources) {
    // The loader below keeps a reference to this library, which works because Default() returns a
    // static object.
    const IconLibrary& library = IconLibrary::Default();
    // An unknown path returns none, and Resources logs the one error line naming it.
    auto loader = [&library](const std::string& path) -> std::shared_ptr<engine::Asset> { return library.Draw(path); };
    resources.RegisterLoader("images/icons/", loader);
    resources.RegisterLoader(icons::kWeaponsFolder, loader);
    resources.DeclarePaths(library.Paths());
    const std::string sprays = SprayPictures::kFolder;
    resources.RegisterLoader(sprays, [sprays](const std::string& path) -> std::shared_ptr<engine::Asset> {
        // Draw takes the bare design id, so the folder is cut off: "skins/images/x" becomes "x".
        return SprayPictures::Draw(std::string_view(path).substr(sprays.size()));
    });
    std::vector<std::string> sprayPaths;
    for (const SprayDesign& design : SprayPictures::Designs()) sprayPaths.push_back(sprays + design.id);
    resources.DeclarePaths(std::move(sprayPaths));
}

}  // namespace kestrel::content
