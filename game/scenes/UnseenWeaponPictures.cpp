/*
 * Registers a loader that answers weapon picture paths with blank sprites, so code that loads them
 * works without rendering.
 */
#include "game/scenes/UnseenWeaponPictures.h"

#include <memory>

#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture.h"
#include "engine/render/Drawing.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel {

void UnseenWeaponPictures::RegisterIfNothingDraws(engine::Resources& resources) {
    if (engine::Drawing::Active()) return;
    resources.RegisterLoader(content::icons::kWeaponsFolder, [](const std::string& path) -> std::shared_ptr<engine::Asset> {
        if (!content::IconLibrary::Default().Has(path)) return nullptr;
        using Style = content::IconStyle;
        // Each load makes a new texture, and the sprite's rectangle spans all of it, so the
        // picture has the size the icon style sets for weapons.
        auto blank = std::make_shared<engine::Texture>(Style::kWeaponWidth, Style::kWeaponHeight);
        return std::make_shared<engine::Sprite>(blank, engine::Rect(0, 0, float(Style::kWeaponWidth), float(Style::kWeaponHeight)));
    });
}

}  // namespace kestrel
