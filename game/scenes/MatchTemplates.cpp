/*
 * Builds the match interface and the kill feed line as trees of UI objects. Register hands the two
 * builders to the resources by name, and each builder fills the root object it receives. Place
 * sets an object's rectangle, Panel and Label create placed children with it, and HoldButton and
 * BuildBombInfo assemble larger pieces from those. Components that drive particular parts get
 * their references here, so a new part must be wired here too.
 */
#include "game/scenes/MatchTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/combat/drops/OtherWeaponsManager.h"
#include "game/combat/health/CombosManager.h"
#include "game/combat/health/DamageEffect.h"
#include "game/combat/health/KillInfoItem.h"
#include "game/combat/health/KillsListManager.h"
#include "game/foundation/Colors.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/Util.h"
#include "game/match/BombButton.h"
#include "game/match/BombInfoManager.h"
#include "game/match/DefuseButton.h"
#include "game/match/UiSpawner.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Adds a RectTransform only if the object has none, so it suits new children and roots alike. Size
// is relative to the anchors: zero with {0, 0} and {1, 1} fills the parent, while equal anchors
// make it the absolute size.
RectTransform* Place(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    auto* rect = go.GetComponent<RectTransform>();
    if (!rect) rect = go.AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Both anchors are the same point of the parent, so position is an offset from that point: {1, 0}
// with {-60, 150} lies 60 left of and 150 above the lower right corner.
GameObject* Panel(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent.GetTransform());
    Place(*go, anchor, anchor, position, size);
    return go;
}

// The text gets a child object of its own, stretched over the parent, so the parent can carry an
// Image and the caption stays centred on it.
engine::Text* Label(GameObject& parent, const std::string& text, int size, const engine::Color& color) {
    GameObject* go = GameObject::Create("Text", parent.GetTransform());
    Place(*go, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

// A round button that starts hidden; the button shows itself where its action is possible.
GameObject* HoldButton(GameObject& ui, const char* name, const char* caption, Vector2 position,
                       const engine::Color& color) {
    GameObject* go = Panel(ui, name, {1, 0}, position, {64, 64});
    go->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    go->AddComponent<engine::Image>()->SetColor(Util::ApplyAlpha(color, 0.6f));
    Label(*go, caption, 12, Colors::white);
    return go;
}

// The progress bar covers the bottom fifth of the panel, 0.2 of 40, so 8 units high; the label
// spans the whole panel and starts empty. BombInfoManager gets its references to both here.
void BuildBombInfo(GameObject& ui) {
    GameObject* go = Panel(ui, "BombInfo", {0.5f, 1}, {0, -70}, {220, 40});
    go->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    GameObject* progress = GameObject::Create("Progress", go->GetTransform());
    Place(*progress, {0, 0}, {1, 0.2f}, {0, 0}, {0, 0});
    auto* bar = progress->AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* info = go->AddComponent<BombInfoManager>();
    info->desc.Reset(Label(*go, "", 16, Colors::white));
    info->progressImage.Reset(bar);
}

void BuildNormalUi(GameObject& root) {
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<UiPanel>();

    GameObject* flash = GameObject::Create("DamageEffect", root.GetTransform());
    Place(*flash, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The group's alpha of 0 hides the tint, whatever the image's own alpha.
    flash->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    auto* red = flash->AddComponent<engine::Image>();
    red->SetColor(Util::ApplyAlpha(Colors::red, 0.5f));
    // The tint covers the whole screen, so as a raycast target it could take touches meant for the
    // buttons.
    red->SetRaycastTarget(false);
    flash->AddComponent<DamageEffect>();

    GameObject* feed = Panel(root, "KillsList", {1, 1}, {-110, -60}, {200, 100});
    auto* layout = feed->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(2);
    feed->AddComponent<KillsListManager>();

    Panel(root, "Combos", {0.5f, 0.5f}, {0, 80}, {200, 40})->AddComponent<CombosManager>();

    GameObject* armour = Panel(root, "Armor", {0, 0}, {120, 24}, {24, 24});
    auto* mask = armour->AddComponent<engine::Image>();
    mask->SetType(engine::Image::Type::Filled);
    mask->SetFillMethod(engine::Image::FillMethod::Vertical);
    mask->SetColor(Colors::blue);
    mask->SetFillAmount(0);  // nothing held at the start
    auto* other = armour->AddComponent<OtherWeaponsManager>();
    other->armorMask.Reset(mask);

    // Both buttons take the same spot, so showing them together would put one over the other.
    HoldButton(root, "BombButton", "PLANT", {-60, 150}, Colors::teamOrange)->AddComponent<BombButton>();
    HoldButton(root, "DefuseButton", "DEFUSE", {-60, 150}, Colors::blue)->AddComponent<DefuseButton>();
    BuildBombInfo(root);
}

// Splits the line by anchors into 45% killer, 10% headshot icon and 45% killed, so the columns
// keep these shares at any width.
void BuildKillInfoItem(GameObject& root) {
    Place(root, {0, 1}, {1, 1}, {0, 0}, {200, 18});
    auto* item = root.AddComponent<KillInfoItem>();
    GameObject* killer = GameObject::Create("Killer", root.GetTransform());
    Place(*killer, {0, 0}, {0.45f, 1}, {0, 0}, {0, 0});
    GameObject* icon = GameObject::Create("Headshot", root.GetTransform());
    Place(*icon, {0.45f, 0}, {0.55f, 1}, {0, 0}, {0, 0});
    icon->AddComponent<engine::Image>()->SetColor(Colors::white);
    GameObject* killed = GameObject::Create("Killed", root.GetTransform());
    Place(*killed, {0.55f, 0}, {1, 1}, {0, 0}, {0, 0});
    item->killer.Reset(Label(*killer, "", 11, Colors::white));
    item->killed.Reset(Label(*killed, "", 11, Colors::white));
    item->headshot.Reset(icon);
}

}  // namespace

void MatchTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(UiSpawner::kNormalUi, BuildNormalUi);
    resources.RegisterTemplate(KillsListManager::kLineTemplate, BuildKillInfoItem);
}

}  // namespace kestrel
