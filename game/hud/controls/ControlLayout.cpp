#include "game/hud/controls/ControlLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/ui/Canvas.h"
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

// In the order of the enumeration. The places hold from 4:3 (577 x 433 canvas units) to 21:9
// (764 x 327): no two controls meet, and the status cards (bottom-left and the weapon card at the
// bottom centre) and the top bar stay free.
constexpr std::array<ControlPlacement, kControlCount> kPlacements{{
    Corner({0, 40}, {180, 136}),        // Move: the stick's touch zone, above the status cards
    Corner({150, 180}, kFire),          // FireLeft
    Corner({-180, 180}, kFire),         // FireRight: left of the aim button
    Corner({-13, -110}, kButton),       // Reload: between jump and weapon switch on short screens
    Corner({-13, -45}, kButton),        // FlipWeapon
    Corner({-108, -57}, kButton),       // Aim
    Corner({-102, 94}, kButton),        // Knife: above the grenade, clear of the weapon card
    Corner({-102, 18}, kButton),        // Grenade
    Corner({212, 112}, kButton),        // Pose
    Corner({-21, 18}, kButton),         // InspectWeapon
    Corner({70, 190}, kButton),         // PlantDefuse: over the stick, clear of the status cards
    Corner({-21, 88}, kButton),         // Jump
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

Vector2 ControlLayout::CanvasAt(float aspect) {
    const Vector2 reference = engine::Canvas::kReferenceSize;
    const float stretch = std::sqrt(aspect * reference.y / reference.x);
    return {reference.x * stretch, reference.y / stretch};
}

Vector2 ControlLayout::LargestCanvas() {
    return {CanvasAt(kWidestAspect).x, CanvasAt(kNarrowestAspect).y};
}

engine::Rect ControlLayout::RectOn(Control control, Vector2 position, float size, Vector2 canvas) {
    const ControlPlacement& p = Of(control);
    const Vector2 scaled = p.size * size;
    const Vector2 min{p.anchor.x * canvas.x + position.x - p.pivot.x * scaled.x,
                      p.anchor.y * canvas.y + position.y - p.pivot.y * scaled.y};
    return {min.x, min.y, scaled.x, scaled.y};
}

Vector2 ControlLayout::Clamp(Control control, Vector2 position, float size, Vector2 canvas) {
    const engine::Rect r = RectOn(control, position, size, canvas);
    // A control larger than the screen keeps its lower-left corner on it.
    auto shift = [](float min, float extent, float screen) {
        const float high = std::max(0.f, screen - extent);
        return std::clamp(min, 0.f, high) - min;
    };
    return {position.x + shift(r.xMin(), r.width, canvas.x), position.y + shift(r.yMin(), r.height, canvas.y)};
}

}  // namespace kestrel
