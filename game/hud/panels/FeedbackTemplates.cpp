/*
 * Builds the pieces that react to match events and registers templates for those created on
 * demand. The Add methods attach pieces straight to a game interface, while BuildKillLine and
 * BuildBanner fill in a root supplied by the template system under the names given in Register.
 * Each piece gets a component that drives it, and the references that component needs are filled
 * in here. Heights run down from the top: the feed starts at 60 and the bomb notice follows 4
 * below its end.
 */
#include "game/hud/panels/FeedbackTemplates.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/foundation/Util.h"
#include "game/hud/bomb/BombButton.h"
#include "game/hud/bomb/BombInfoManager.h"
#include "game/hud/bomb/DefuseButton.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/customization/ControlManager.h"
#include "game/hud/feed/ComboItem.h"
#include "game/hud/feed/CombosManager.h"
#include "game/hud/feed/DamageEffect.h"
#include "game/hud/feed/KillInfoItem.h"
#include "game/hud/feed/KillsListManager.h"
#include "game/hud/panels/HudStyle.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/hud/shop/OtherWeaponsManager.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using W = UiWidgets;
namespace icons = content::icons;

using F = FeedbackTemplates;
// The bomb notice sits right under the feed's last line, and still above the crosshair on the
// shortest (21:9) canvas.
constexpr float kBombInfoTop = F::kKillFeedTop + F::kKillFeedHeight + 4;
constexpr float kBombInfoHeight = 32;

// Returns the group so that pieces which take no input can also turn off its raycast blocking.
engine::CanvasGroup* HiddenGroup(GameObject& go) {
    auto* group = go.AddComponent<engine::CanvasGroup>();
    // Hidden pieces must not catch the touches meant for what lies under them.
    Util::SetVisibleAndClickable(group, false);
    return group;
}

// A hold-to-act button; it shows itself where its action is possible.
GameObject& HoldButton(GameObject& ui, const char* name, std::string_view picture, const char* caption,
                       const engine::Color& color) {
    GameObject& go = *GameObject::Create(name, ui.GetTransform());
    // Both buttons use the PlantDefuse slot and so land on the same place, which works as long as
    // no more than one is shown at a time.
    ControlLayout::Place(*go.AddComponent<engine::RectTransform>(), Control::PlantDefuse);
    HiddenGroup(go);
    go.AddComponent<ControlManager>()->control = Control::PlantDefuse;
    // The card is the touch area of the whole button, so it must be a raycast target; the hidden
    // group keeps it from catching touches until the button shows.
    W::Card(go, Util::ApplyAlpha(color, 0.75f))->SetRaycastTarget(true);
    W::Icon(go, "Icon", picture, W::At({0.5f, 0.5f}, {0, 7}, {28, 28}));
    W::Label(go, "Caption", caption, 12, W::Box{{0, 0}, {1, 0}, {0, 5}, {0, 14}, {0.5f, 0}},
             TextAnchor::MiddleCenter, true);
    return go;
}

struct Banner {
    const char* path;
    const char* caption;
    engine::Color color;
};

// The path doubles as the template name in Register, so it must match the name by which the banner
// is instantiated.
const Banner kBanners[] = {
    {"ui/combos/doubleKill", "DOUBLE KILL", Colors::yellow},
    {"ui/combos/tripleKill", "TRIPLE KILL", Colors::orange},
    {"ui/combos/megaKill", "MEGA KILL", Colors::red},
    {"ui/combos/ultraKill", "ULTRA KILL", {0.78f, 0.36f, 1, 1}},
};

void BuildBanner(GameObject& root, const Banner& banner) {
    // The banner takes the size of the parent it is put under, for example 220 x 40 under the
    // Combos node.
    W::Place(root, W::Fill());
    root.AddComponent<engine::CanvasGroup>();
    W::Card(root);
    W::Label(root, "Caption", banner.caption, 22, W::Fill(), TextAnchor::MiddleCenter, true, banner.color);
    root.AddComponent<ComboItem>();
}

}  // namespace

void FeedbackTemplates::AddDamageFlash(GameObject& ui) {
    GameObject& flash = W::Node(ui, "DamageEffect", W::Fill());
    HiddenGroup(flash)->SetBlocksRaycasts(false);
    auto* red = flash.AddComponent<engine::Image>();
    // The image's own alpha caps the flash at 45 percent opacity even when the group is fully
    // visible.
    red->SetColor(Util::ApplyAlpha(Colors::darkRed, 0.45f));
    red->SetRaycastTarget(false);
    flash.AddComponent<DamageEffect>();
}

GameObject& FeedbackTemplates::AddKillFeed(GameObject& ui) {
    // In the middle: the corners belong to the aim and pause buttons.
    GameObject& feed = W::Node(ui, "KillsList",
                               W::At({0.5f, 1}, {0, -kKillFeedTop}, {kKillFeedWidth, kKillFeedHeight}, {0.5f, 1}));
    // With spacing 2 and lines of 16, n lines take 18n - 2 units, which fits the feed's height of
    // kMaxLines x 18; the spacing must stay in step with the 2 in kKillFeedHeight.
    auto* column = feed.AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(2);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    // Without this a single line would be stretched over the feed's full height.
    column->SetChildForceExpandHeight(false);
    feed.AddComponent<KillsListManager>();
    return feed;
}

void FeedbackTemplates::BuildKillLine(GameObject& root) {
    W::Place(root, W::Box{{0, 1}, {1, 1}, {0, 0}, {0, kKillLineHeight}, {0.5f, 1}});
    root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(kKillLineHeight);
    W::Card(root);
    auto* item = root.AddComponent<KillInfoItem>();
    // Killer, weapon and headshot in the middle, victim: the names keep clear of the middle.
    item->killer.Reset(W::Label(root, "Killer", "", 12, W::Box{{0, 0}, {0.38f, 1}, {-4, 0}, {-8, 0}},
                                TextAnchor::MiddleRight, true));
    // On the 260-wide line the killer's box ends at 260 x 0.38 - 8 = 90.8, the weapon spans 104 to
    // 144, the headshot 146 to 158, and the victim's box starts at 169.2.
    GameObject& picture = W::Node(root, "Weapon", W::At({0.5f, 0.5f}, {-6, 0}, {40, 15}));
    auto* weapon = picture.AddComponent<engine::Image>();
    weapon->SetPreserveAspect(true);
    weapon->SetRaycastTarget(false);
    picture.SetActive(false);
    item->weapon.Reset(weapon);
    // The name lies on the picture's spot and both start inactive, so one can stand in for the
    // other without moving anything.
    engine::Text* name = W::Label(root, "WeaponName", "", 12, W::At({0.5f, 0.5f}, {-6, 0}, {44, 15}),
                                  TextAnchor::MiddleCenter, true, UiWidgets::kDimTextColor);
    name->GetGameObject()->SetActive(false);
    item->weaponName.Reset(name);
    engine::Image* headshot =
        W::Icon(root, "Headshot", icons::kHeadshot, W::At({0.5f, 0.5f}, {22, 0}, {12, 12}), Colors::orange);
    item->headshot.Reset(headshot->GetGameObject());
    item->killed.Reset(W::Label(root, "Killed", "", 12, W::Box{{0.62f, 0}, {1, 1}, {4, 0}, {-8, 0}},
                                TextAnchor::MiddleLeft, true));
}

void FeedbackTemplates::AddCombos(GameObject& ui) {
    // The centre is 44 above the middle, so banners span 24 to 64 and clear the crosshair, which
    // reaches 16.
    W::Node(ui, "Combos", W::At({0.5f, 0.5f}, {0, 44}, {220, 40})).AddComponent<CombosManager>();
}

void FeedbackTemplates::AddArmor(GameObject& ui) {
    // The height serves for both sides, giving a 26 x 26 square at x = 6 + 2 x (84 + 4) = 182.
    GameObject& armor = W::Node(ui, "Armor",
                                W::At({0, 0}, {HudStyle::kArmorX, HudStyle::kEdge},
                                      {HudStyle::kStatusSize.y, HudStyle::kStatusSize.y}, {0, 0}));
    W::Card(armor);
    // A faint outline says where the armour goes while none is worn.
    W::Icon(armor, "Slot", icons::kArmor, W::Fill(4), {1, 1, 1, 0.18f});
    // The gauge fills from the bottom with what is left of the armour; the icon says which kind.
    GameObject& gauge = W::Node(armor, "Gauge", W::Fill(3));
    auto* mask = gauge.AddComponent<engine::Image>();
    mask->SetType(engine::Image::Type::Filled);
    mask->SetFillMethod(engine::Image::FillMethod::Vertical);
    mask->SetFillOrigin(engine::Image::kOriginBottom);
    mask->SetColor(Util::ApplyAlpha(Colors::blue, 0.7f));
    // Fill 0 and the disabled icon below are the look of a player without armour, leaving the
    // faint outline.
    mask->SetFillAmount(0);
    mask->SetRaycastTarget(false);
    engine::Image* icon = W::Icon(armor, "Icon", icons::kArmor, W::Fill(4));
    icon->SetEnabled(false);
    auto* other = armor.AddComponent<OtherWeaponsManager>();
    other->armorMask.Reset(mask);
    other->armorImage.Reset(icon);
    other->armorIcon = PictureLoader::Load(icons::kArmor);
    other->fullArmorIcon = PictureLoader::Load(icons::kFullArmor);
}

void FeedbackTemplates::AddBombInfo(GameObject& ui) {
    // Above the crosshair, under the kill feed and between the fire buttons.
    GameObject& info =
        W::Node(ui, "BombInfo", W::At({0.5f, 1}, {0, -kBombInfoTop}, {210, kBombInfoHeight}, {0.5f, 1}));
    HiddenGroup(info)->SetBlocksRaycasts(false);
    W::Card(info);
    auto* manager = info.AddComponent<BombInfoManager>();
    manager->desc.Reset(W::Label(info, "Message", "", 14, W::Box{{0, 0.3f}, {1, 1}, {0, 0}, {0, 0}},
                                 TextAnchor::MiddleCenter, true));
    GameObject& track = W::Node(info, "Track", W::Box{{0, 0}, {1, 0}, {0, 6}, {-20, 6}, {0.5f, 0}});
    track.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.15f});
    // The bar fills the 210 - 20 = 190 wide track, so a fill amount of 0.5 covers 95 units.
    GameObject& progress = W::Node(track, "Progress", W::Fill());
    auto* bar = progress.AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillOrigin(engine::Image::kOriginLeft);
    bar->SetRaycastTarget(false);
    manager->progressImage.Reset(bar);
}

void FeedbackTemplates::AddBombButtons(GameObject& ui) {
    HoldButton(ui, "BombButton", icons::kPlant, "PLANT", Colors::teamOrange).AddComponent<BombButton>();
    HoldButton(ui, "DefuseButton", icons::kDefuse, "DEFUSE", Colors::darkBlue).AddComponent<DefuseButton>();
}

void FeedbackTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(KillsListManager::kLineTemplate, BuildKillLine);
    // Each lambda owns a copy of its row, so one builder serves every banner name.
    for (const Banner& banner : kBanners)
        resources.RegisterTemplate(banner.path, [banner](GameObject& root) { BuildBanner(root, banner); });
}

}  // namespace kestrel
