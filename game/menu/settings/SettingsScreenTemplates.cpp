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
#include "game/menu/screens/MenuStatisticsPlaceholder.h"
#include "game/menu/settings/MenuSettings.h"
#include "game/progression/RankUiManager.h"
#include "game/progression/bindings/BindingNicknameText.h"
#include "game/progression/bindings/BindingScoreText.h"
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
    M::CloseButton(root, M::Call(screen, &MenuSettings::Close));
    M::Title(root, "SETTINGS");
    GameObject& card = W::Node(root, "Page", W::Box{{0, 0}, {1, 1}, {0, -26}, {-2 * M::kEdge, -72}});
    W::Card(card);
    SettingsPage::Build(card, {M::Call(screen, &MenuSettings::OnControlsCustomizeClick)});
}

void SettingsScreenTemplates::AddStatistics(GameObject& canvas) {
    GameObject& root = M::Panel(canvas, "MenuStatisticsPlaceholder");
    auto* screen = root.AddComponent<MenuStatisticsPlaceholder>();
    M::CloseButton(root, M::Call(screen, &MenuStatisticsPlaceholder::Close));
    M::Title(root, "STATISTICS");
    GameObject& card = W::Node(root, "Card", W::At({0.5f, 0.5f}, {0, -20}, {420, 200}));
    W::Card(card);
    auto* rank = card.AddComponent<RankUiManager>();
    rank->rankImage.Reset(
        W::Icon(card, "RankImage", M::kFirstRankBadge, W::At({0.5f, 1}, {0, -16}, {72, 72}, {0.5f, 1})));
    rank->rankName.Reset(W::Label(card, "RankName", "", 18,
                                  W::Box{{0, 0}, {1, 0}, {0, 70}, {0, 24}, {0.5f, 0}},
                                  TextAnchor::MiddleCenter, true, M::kAccentColor));
    W::Label(card, "Nickname", "", 20, W::Box{{0, 0}, {1, 0}, {0, 40}, {0, 26}, {0.5f, 0}},
             TextAnchor::MiddleCenter, true)
        ->GetGameObject()
        ->AddComponent<BindingNicknameText>();
    W::Label(card, "Score", "", 15, W::Box{{0, 0}, {1, 0}, {0, 14}, {0, 20}, {0.5f, 0}},
             TextAnchor::MiddleCenter, false, UiWidgets::kDimTextColor)
        ->GetGameObject()
        ->AddComponent<BindingScoreText>();
}

}  // namespace kestrel
