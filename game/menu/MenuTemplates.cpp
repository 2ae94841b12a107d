/*
 * Holds the builders for a map item and a room slot and registers them under the names used by the
 * maps screen and the room. A builder lays out the root it is given, adds the component that
 * drives it and stores the child widgets in that component's fields, so they can be reached later
 * without a search by name.
 */
#include "game/menu/MenuTemplates.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/hud/chat/ChatTemplates.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/play/MapItemObj.h"
#include "game/menu/play/MenuMaps.h"
#include "game/menu/room/MenuRoom.h"
#include "game/menu/room/PlayerItemObj.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using W = UiWidgets;

void BuildMapItem(GameObject& root) {
    W::Place(root, W::At({0, 1}, {0, 0}, {MenuTemplates::kMapItemWidth, MenuTemplates::kMapItemHeight}, {0, 1}));
    engine::Image* face = MenuWidgets::Face(root, {0.1f, 0.11f, 0.14f, 0.95f});
    auto* item = root.AddComponent<MapItemObj>();

    // The sizes are differences from the item's 120 by 96, so the picture is 114 by 66. Raised by
    // 12, it spans 27 to 93 from the bottom and meets the name strip, which covers 3 to 27. Change
    // the two together.
    GameObject& picture = W::Node(root, "Picture", W::Box{{0, 0}, {1, 1}, {0, 12}, {-6, -30}});
    item->mapImage.Reset(picture.AddComponent<engine::Image>());
    // The picture takes no raycasts, which leaves the tap to the button's face on the root.
    item->mapImage->SetRaycastTarget(false);

    GameObject& strip = W::Node(root, "NameStrip", W::Box{{0, 0}, {1, 0}, {0, 3}, {-6, 24}, {0.5f, 0}});
    W::Card(strip, {0.03f, 0.03f, 0.05f, 0.85f});
    item->mapNameText.Reset(W::Label(strip, "Name", "", 14, W::Fill(2), TextAnchor::MiddleCenter, true));

    GameObject& search = W::Node(root, "Search", W::At({1, 1}, {-6, -6}, {46, 18}, {1, 1}));
    W::Card(search, {0, 0, 0, 0.7f});
    item->searchDurationText.Reset(
        W::Label(search, "Time", "0:00", 12, W::Fill(), TextAnchor::MiddleCenter, true, UiWidgets::kDimTextColor));

    // Covers the whole item but starts invisible and lets taps through. The item reaches it
    // through confirmLayout, and the group's alpha shows or hides the tint and the caption
    // together.
    GameObject& confirm = W::Node(root, "Confirm", W::Fill());
    auto* group = confirm.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    W::Card(confirm, {1, 0.62f, 0.1f, 0.55f});
    // Fixed wording, so it uses the label that carries LocalizedText. The map name and the time
    // are plain labels.
    MenuWidgets::StaticLabel(confirm, "Caption", "TAP TO JOIN", 15, W::Fill(), TextAnchor::MiddleCenter, true,
                             MenuWidgets::kPrimaryTextColor);
    item->confirmLayout.Reset(group);

    auto* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
}

void BuildPlayerSlot(GameObject& root) {
    // Half the parent's width less 8: under a parent 400 wide a slot is 200 - 8 = 192.
    W::Place(root, W::Box{{0, 1}, {0.5f, 1}, {0, 0}, {-8, MenuRoom::kSlotHeight}, {0.5f, 1}});
    auto* slot = root.AddComponent<PlayerItemObj>();
    slot->back.Reset(W::Card(root));
    slot->playerName.Reset(W::Label(root, "Nickname", "", 14, W::Box{{0, 0}, {1, 1}, {10, 0}, {-20, 0}},
                                    TextAnchor::MiddleLeft, true));
}

}  // namespace

void MenuTemplates::Register(engine::Resources& resources) {
    // A name that is already registered keeps its builder, so a second call does not register the
    // map item or the slot twice.
    if (!resources.HasTemplate(MenuMaps::kMapItemTemplate))
        resources.RegisterTemplate(MenuMaps::kMapItemTemplate, BuildMapItem);
    if (!resources.HasTemplate(MenuRoom::kPlayerSlotTemplate))
        resources.RegisterTemplate(MenuRoom::kPlayerSlotTemplate, BuildPlayerSlot);
    ChatTemplates::Register(resources);
}

}  // namespace kestrel
