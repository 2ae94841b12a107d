#include "content/gen/icons/GeneratedIcons.h"

#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "engine/core/Resources.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

void RegisterGeneratedIcons(engine::Resources& resources) {
    const IconLibrary& library = IconLibrary::Default();
    // An unknown path returns none, and Resources logs the one error line naming it.
    auto loader = [&library](const std::string& path) -> std::shared_ptr<engine::Asset> { return library.Draw(path); };
    resources.RegisterLoader("images/icons/", loader);
    resources.RegisterLoader(icons::kWeaponsFolder, loader);
    resources.DeclarePaths(library.Paths());
}

}  // namespace kestrel::content
