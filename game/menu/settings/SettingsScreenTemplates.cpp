/*
 * Assembles the settings screen on a canvas: a panel with the MenuSettings component, a close
 * button, a title and a card that SettingsPage fills. The component is made first because the
 * button actions are bound to it.
 */
#include "game/menu/settings/SettingsScreenTemplates.h"

#include <string>
#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/settings/MenuSettings.h"
#include "game/settings/SettingsPage.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using M = MenuWidgets;
using W = UiWidgets;
namespace icons = content::icons;

}  // namespace

void SettingsScreenTemplates::AddSettings(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuSettings");
    auto* screen = root.AddComponent<MenuSettings>();
    // Has to come before the page's widgets: MenuSettings takes the first Button under this root
    // for the close button and rewires it.
    M::CloseButton(root, M::Call(screen, &MenuSettings::Close));
    M::Title(root, "SETTINGS");
    GameObject& card = W::Node(root, "Page", W::Box{{0, 0}, {1, 1}, {0, -26}, {-2 * M::kEdge, -72}});
    W::Card(card);
    SettingsPage::Build(card, {M::Call(screen, &MenuSettings::OnControlsCustomizeClick)});
}

}  // namespace kestrel
