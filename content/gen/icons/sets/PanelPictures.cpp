/*
 * Draws the white, partly translucent surfaces used behind other interface parts and registers
 * them by name. Most are circles or boxes on the square icon canvas; the empty slot uses the
 * weapon size and builds its dashes from a distance function of its own.
 */
#include "content/gen/icons/sets/PanelPictures.h"

#include <cmath>

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using engine::Color;
using V = engine::Vector2;

namespace {

const V kCentre(64, 64);

IconCanvas NewIcon() { return IconCanvas(IconStyle::kIconSize, IconStyle::kIconSize); }

// A rounded rectangle filling the picture; the border covers the corners so they never stretch.
std::shared_ptr<engine::Sprite> Rounded(float radius) {
    IconCanvas c = NewIcon();
    c.Fill(Shape::Box(kCentre, {63, 63}, radius), IconStyle::kWhite);
    // The box starts 1 pixel in, so a corner of radius 24 ends at 25, within the border of 28.
    return c.ToSprite(engine::Vector4(radius + 4));
}

std::shared_ptr<engine::Sprite> Circle() {
    IconCanvas c = NewIcon();
    c.Fill(Shape::Circle(kCentre, 63), IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> StickBase() {
    IconCanvas c = NewIcon();
    c.Fill(Shape::Circle(kCentre, 58), Color(1, 1, 1, 0.16f));
    c.Fill(Shape::Circle(kCentre, 58).Outline(3.5f), Color(1, 1, 1, 0.85f));
    // Small chevrons hint at the four directions.
    for (float angle = 0; angle < 360; angle += 90) {
        // The tip sits at 48 and the arms end at 40, clear of the ring, whose inner edge is at 58
        // - 3.5 = 54.5.
        V tip = Shape::OnCircle(kCentre, 48, angle);
        V left = Shape::OnCircle(kCentre, 40, angle - 9), right = Shape::OnCircle(kCentre, 40, angle + 9);
        c.Fill(Shape::Capsule(left, tip, 2.5f) | Shape::Capsule(right, tip, 2.5f), Color(1, 1, 1, 0.7f));
    }
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> StickKnob() {
    IconCanvas c = NewIcon();
    c.Fill(Shape::Circle(kCentre, 56), Color(1, 1, 1, 0.9f));
    c.Erase(Shape::Circle(kCentre, 44).Outline(2.f));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> EmptySlot() {
    IconCanvas c(IconStyle::kWeaponWidth, IconStyle::kWeaponHeight);
    V centre(IconStyle::kWeaponWidth * 0.5f, IconStyle::kWeaponHeight * 0.5f);
    Shape frame = Shape::Box(centre, centre - V(10), 14).Outline(2.5f);
    // Dashes: keep the frame only inside every other band, counted along the edge it is on.
    Shape dashes([centre](V p) {
        V d = p - centre;
        // Compares the offsets as fractions of the half size, multiplied out to avoid dividing, so
        // the picture's diagonals separate the sides even when it isn't square.
        bool onTopOrBottom = std::abs(d.y) * centre.x > std::abs(d.x) * centre.y;
        // Adding 1000, a multiple of 20, keeps fmod's input positive without shifting the pattern.
        // A band value between 5 and 15 is inside, giving 10-pixel dashes and gaps: 30 yields -5,
        // mid-dash, and 40 yields 5, mid-gap.
        float band = std::fmod((onTopOrBottom ? p.x : p.y) + 1000.f, 20.f);
        return std::abs(band - 10.f) - 5.f;
    });
    c.Fill(frame & dashes, Color(1, 1, 1, 0.5f));
    return c.ToSprite();
}

}  // namespace

void PanelPictures::AddTo(IconLibrary& library) {
    library.Add(icons::kRoundedButton, [] { return Rounded(24); });
    library.Add(icons::kRoundedPanel, [] { return Rounded(14); });
    library.Add(icons::kCircle, Circle);
    library.Add(icons::kStickBase, StickBase);
    library.Add(icons::kStickKnob, StickKnob);
    library.Add(icons::kEmptySlot, EmptySlot);
}

}  // namespace kestrel::content
