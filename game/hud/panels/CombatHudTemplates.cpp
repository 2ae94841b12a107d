/*
 * Builds node trees for the crosshair, scope overlay, scope button and weapon card, and hands
 * their objects to the components that drive them. AddScope must run before AddScopeButton,
 * because the button needs the manager it returns and completes that manager with two more
 * references. The caller decides the stacking by the order of its calls, as later nodes lie over
 * earlier ones.
 */
#include "game/hud/panels/CombatHudTemplates.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/hud/panels/AmmoTextManager.h"
#include "game/hud/panels/HudStyle.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/hud/scope/Crosshair.h"
#include "game/hud/scope/ImageWeapon.h"
#include "game/hud/scope/SniperScopeManager.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using W = UiWidgets;
namespace icons = content::icons;

constexpr engine::Color kScopeShade{0, 0, 0, 0.88f};
constexpr engine::Color kScopeLine{0, 0, 0, 0.9f};

// A plain rectangle that ignores touches.
engine::Image* Block(GameObject& parent, const char* name, const W::Box& box, const engine::Color& color) {
    auto* image = W::Node(parent, name, box).AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Crosshair goes on the outer node and refers to the Picture child, so the picture can be switched
// off without deactivating the component itself.
GameObject& AddCrosshair(GameObject& ui) {
    GameObject& mark = W::Node(ui, "DefaultScope", W::At({0.5f, 0.5f}, {0, 0}, Vector2(HudStyle::kCrosshairSize)));
    engine::Image* picture = W::Icon(mark, "Picture", icons::kCrosshair, W::Fill());
    mark.AddComponent<Crosshair>()->picture.Reset(picture->GetGameObject());
    return mark;
}

// Dark sides and thin lines through the centre: the view through a rifle scope.
GameObject& AddScopeOverlay(GameObject& ui) {
    GameObject& overlay = W::Node(ui, "SniperScope", W::Fill());
    // Each shade stretches over half the width less 120 and is pinned to its outer edge, leaving a
    // clear window 240 wide. On a 667 canvas each is 333.5 - 120 = 213.5 wide.
    Block(overlay, "Left", W::Box{{0, 0}, {0.5f, 1}, {0, 0}, {-120, 0}, {0, 0.5f}}, kScopeShade);
    Block(overlay, "Right", W::Box{{0.5f, 0}, {1, 1}, {0, 0}, {-120, 0}, {1, 0.5f}}, kScopeShade);
    Block(overlay, "Across", W::Box{{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 1.5f}}, kScopeLine);
    Block(overlay, "Down", W::Box{{0.5f, 0}, {0.5f, 1}, {0, 0}, {1.5f, 0}}, kScopeLine);
    // Starts inactive to match the crosshair, which starts visible.
    overlay.SetActive(false);
    return overlay;
}

}  // namespace

SniperScopeManager& CombatHudTemplates::AddScope(GameObject& ui) {
    GameObject& holder = W::Node(ui, "Scope", W::Fill());
    GameObject& overlay = AddScopeOverlay(holder);
    GameObject& crosshair = AddCrosshair(holder);
    auto* scope = holder.AddComponent<SniperScopeManager>();
    scope->defaultScope.Reset(&crosshair);
    scope->sniperScope.Reset(&overlay);
    return *scope;
}

void CombatHudTemplates::AddScopeButton(GameObject& ui, SniperScopeManager& scope, GameObject& feed) {
    // The click handler holds a Ref and tests it, so a tap does nothing once the Ref is empty.
    engine::Ref<SniperScopeManager> self(&scope);
    engine::Button* button = W::IconButton(ui, "UseScope", icons::kAim, "SCOPE",
                                           W::At({1, 1}, {-200, -87}, {56, 56}), [self] {
                                               if (self) self->ChangeScopeState();
                                           });
    button->GetGameObject()->SetActive(false);
    scope.useScopeBtn.Reset(button->GetGameObject());
    scope.gameInfoLayout.Reset(feed.GetTransform());
}

void CombatHudTemplates::AddWeaponCard(GameObject& ui) {
    GameObject& card = W::Node(ui, "Weapon",
                               W::At({0.5f, 0}, {HudStyle::kWeaponCardX, HudStyle::kEdge},
                                     HudStyle::kWeaponCardSize, {0, 0}));
    W::Card(card);
    // Weapon pictures are 256 x 96; the body keeps that shape at the card's height.
    GameObject& body = W::Node(card, "Body", W::At({0, 0.5f}, {6, 0}, {80, 30}, {0, 0.5f}));
    auto* picture = body.AddComponent<engine::Image>();
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    // An Image without a picture draws a plain rectangle, as Block relies on, so the body starts
    // inactive.
    body.SetActive(false);
    card.AddComponent<ImageWeapon>()->imageWeaponBody.Reset(picture);
    auto* ammo = card.AddComponent<AmmoTextManager>();
    // On the 156-wide card the rounds get 156 - 92 = 64 units centred at 78 + 44 = 122, from 90 to
    // 154, just right of the picture, which ends at 86.
    ammo->ammoText.Reset(W::Label(card, "Ammo", "", 14, W::Box{{0, 0}, {1, 1}, {44, 0}, {-92, 0}},
                                  TextAnchor::MiddleCenter, true));
}

}  // namespace kestrel
