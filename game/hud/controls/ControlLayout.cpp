#include "game/hud/controls/ControlLayout.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/ui/RectTransform.h"

namespace kestrel {

namespace {

using engine::Vector2;

constexpr Vector2 kButton{60, 60};
constexpr Vector2 kFire{76, 76};

// The anchor corner follows the signs of the default position; the control grows inwards from it.
constexpr ControlPlacement Corner(Vector2 position, Vector2 size) {
    const Vector2 corner{position.x < 0 ? 1.f : 0.f, position.y < 0 ? 1.f : 0.f};
    return {corner, corner, position, size};
}

// Hung from the bottom centre, growing away from the centre line.
constexpr ControlPlacement BottomCentre(Vector2 position, Vector2 size) {
    return {{0.5f, 0.f}, {position.x < 0 ? 1.f : 0.f, 0.f}, position, size};
}

// In the order of the enumeration.
constexpr std::array<ControlPlacement, kControlCount> kPlacements{{
    Corner({0, 0}, {230, 200}),         // Move: the stick's touch zone in the lower-left corner
    Corner({150, 180}, kFire),          // FireLeft
    Corner({-150, 180}, kFire),         // FireRight
    Corner({-13, -142}, kButton),       // Reload
    Corner({-13, -57}, kButton),        // FlipWeapon
    Corner({-108, -57}, kButton),       // Aim
    Corner({-183, 18}, kButton),        // Knife
    Corner({-102, 18}, kButton),        // Grenade
    Corner({212, 125}, kButton),        // Pose
    Corner({-21, 18}, kButton),         // InspectWeapon
    Corner({180, 18}, kButton),         // PlantDefuse
    Corner({-21, 94}, kButton),         // Jump
    BottomCentre({-41, 60}, {64, 48}),  // Shop
    BottomCentre({41, 60}, {64, 48}),   // PickUpWeapon
}};

}  // namespace

const ControlPlacement& ControlLayout::Of(Control control) {
    int index = static_cast<int>(control);
    if (index < 0 || index >= kControlCount) throw std::out_of_range("no control " + std::to_string(index));
    return kPlacements[index];
}

void ControlLayout::Place(engine::RectTransform& rect, Control control) {
    const ControlPlacement& p = Of(control);
    rect.SetAnchors(p.anchor, p.anchor);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(p.size);
    rect.SetAnchoredPosition(p.defaultPosition);
}

}  // namespace kestrel
