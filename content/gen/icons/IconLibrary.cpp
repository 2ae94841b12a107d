/*
 * Maps resource paths to functions that draw them. Default() has each icon set add its drawers to
 * one library, and Draw looks a path up and runs its drawer. Results are not kept here, so drawing
 * a path twice runs the drawer twice.
 */
#include "content/gen/icons/IconLibrary.h"

#include "content/gen/icons/sets/ActionIcons.h"
#include "content/gen/icons/sets/CasePictures.h"
#include "content/gen/icons/sets/HudIcons.h"
#include "content/gen/icons/sets/MenuIcons.h"
#include "content/gen/icons/sets/PanelPictures.h"
#include "content/gen/icons/sets/PoseIcons.h"
#include "content/gen/icons/weapons/ShopItemPictures.h"
#include "content/gen/icons/sets/TeamMarks.h"
#include "content/gen/icons/weapons/WeaponPictures.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

// Built on the first call and shared, as const, by later ones; a new icon set must be added in
// this list to be found.
const IconLibrary& IconLibrary::Default() {
    static const IconLibrary library = [] {
        IconLibrary l;
        ActionIcons::AddTo(l);
        MenuIcons::AddTo(l);
        PoseIcons::AddTo(l);
        HudIcons::AddTo(l);
        TeamMarks::AddTo(l);
        PanelPictures::AddTo(l);
        WeaponPictures::AddTo(l);
        ShopItemPictures::AddTo(l);
        CasePictures::AddTo(l);
        return l;
    }();
    return library;
}

// Adding a path again replaces its earlier drawer, so the later set wins.
void IconLibrary::Add(std::string path, Drawer drawer) { drawers[std::move(path)] = std::move(drawer); }

bool IconLibrary::Has(std::string_view path) const { return drawers.find(path) != drawers.end(); }

std::shared_ptr<engine::Sprite> IconLibrary::Draw(std::string_view path) const {
    auto it = drawers.find(path);
    return it == drawers.end() ? nullptr : it->second();
}

// Paths come out in sorted order, as the map keeps them.
std::vector<std::string> IconLibrary::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, drawer] : drawers) paths.push_back(path);
    return paths;
}

}  // namespace kestrel::content
