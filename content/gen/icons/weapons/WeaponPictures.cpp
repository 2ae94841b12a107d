/*
 * Draws a side picture for each entry of the weapon looks and hands it to the icon library under
 * the weapons folder plus the weapon's id. A picture starts from the model built for the look,
 * whose four meshes are put in their places in one side view, drawn with an outline and turned
 * into a sprite. The library is given a function that draws, not a finished sprite.
 */
#include "content/gen/icons/weapons/WeaponPictures.h"

#include <string>

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "content/gen/icons/weapons/SideViewRenderer.h"
#include "content/gen/icons/weapons/WeaponLooks.h"
#include "content/gen/models/WeaponModels.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using engine::Color;

namespace {

// Slide, magazine and sight are plain metal on the weapons; a touch lighter here so that they
// separate from black details at shop size.
constexpr Color kMetal{0.2f, 0.2f, 0.22f};
constexpr Color kOutline{0.93f, 0.94f, 0.96f, 0.95f};
constexpr float kOutlineWidth = 2.f;
constexpr float kMargin = 6.f;

std::shared_ptr<engine::Sprite> Draw(const WeaponLook& look) {
    WeaponModel model = WeaponModels::Build(look.family, static_cast<int>(look.detailColors.size()), look.sniperScope);
    SideViewRenderer view;
    view.Add(*model.body, engine::Vector3(0.f), look.detailColors);
    view.Add(*model.slide, model.slidePosition, {kMetal});
    view.Add(*model.magazine, model.magazinePosition, {kMetal});
    view.Add(*model.scope, model.scopePosition, {kMetal});
    IconCanvas canvas(IconStyle::kWeaponWidth, IconStyle::kWeaponHeight);
    view.Draw(canvas, kMargin, kOutline, kOutlineWidth);
    return canvas.ToSprite(engine::Vector4(0), Color(kOutline.r, kOutline.g, kOutline.b, 0));
}

}  // namespace

void WeaponPictures::AddTo(IconLibrary& library) {
    // The function keeps a reference into the list, not a copy, so the list behind All() must live
    // as long as the library may call it.
    for (const WeaponLook& look : WeaponLooks::All())
        library.Add(std::string(icons::kWeaponsFolder) + look.id, [&look] { return Draw(look); });
}

}  // namespace kestrel::content
