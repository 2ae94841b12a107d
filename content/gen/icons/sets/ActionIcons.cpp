#include "content/gen/icons/sets/ActionIcons.h"

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using V = engine::Vector2;

namespace {

constexpr float kS = IconStyle::kStroke;
constexpr float kHalf = kS * 0.5f;
const V kCentre(64, 64);

// An arrow head: a rounded triangle with its tip at `tip` pointing along `direction`.
Shape ArrowHead(V tip, V direction, float length, float halfWidth) {
    V d = glm::normalize(direction), n(-d.y, d.x);
    V base = tip - d * length;
    return Shape::Polygon({tip, base + n * halfWidth, base - n * halfWidth}).Grown(1.5f);
}

std::shared_ptr<engine::Sprite> Fire() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    Shape shape = Shape::Circle(kCentre, 34).Outline(kHalf) | Shape::Circle(kCentre, 7);
    // Ticks cross the ring, with a gap around the centre so the dot stands alone.
    for (float angle : {0.f, 90.f, 180.f, 270.f})
        shape = shape | Shape::Capsule(Shape::OnCircle(kCentre, 18, angle), Shape::OnCircle(kCentre, 56, angle), kHalf);
    c.Fill(shape, IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Aim() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    Shape shape = Shape::Circle(kCentre, 48).Outline(kHalf);
    // A duplex reticle: heavy posts from the ring, wires through the middle, and a glint on the
    // lens so that it reads as glass rather than a target.
    for (float angle : {0.f, 90.f, 180.f, 270.f}) {
        shape = shape | Shape::Capsule(Shape::OnCircle(kCentre, 24, angle), Shape::OnCircle(kCentre, 48, angle), kHalf * 0.85f);
        shape = shape | Shape::Capsule(kCentre, Shape::OnCircle(kCentre, 26, angle), 3.f);
    }
    c.Fill(shape, IconStyle::kWhite);
    c.Fill(Shape::Arc(kCentre, 34, 292, 330, 3.f), engine::Color(1, 1, 1, 0.6f));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Reload() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    constexpr float kRadius = 38;
    Shape shape = Shape::Empty();
    for (float start : {30.f, 210.f}) {
        float end = start + 115;
        shape = shape | Shape::Arc(kCentre, kRadius, start, end, kHalf);
        float a = (end + 14) * 3.14159265f / 180.f;
        V tangent(std::cos(a), std::sin(a));
        shape = shape | ArrowHead(Shape::OnCircle(kCentre, kRadius, end + 14) + tangent * 6.f, tangent, 24, 16);
    }
    c.Fill(shape, IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Jump() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    auto chevron = [](float y, float halfWidth) {
        return Shape::Capsule({64 - 36, y + 30}, {64, y}, halfWidth) | Shape::Capsule({64, y}, {64 + 36, y + 30}, halfWidth);
    };
    c.Fill(chevron(24, kHalf * 1.2f), IconStyle::kWhite);
    c.Fill(chevron(64, kHalf * 1.2f), engine::Color(1, 1, 1, 0.55f));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Knife() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    // Drawn lying flat, point to the right, then turned to point up-right.
    Shape blade = Shape::Polygon({{46, 52}, {96, 52}, {124, 60}, {106, 75}, {46, 76}}).Grown(1.f);
    Shape guard = Shape::Box({39, 64}, {4.5f, 19}, 3);
    Shape handle = Shape::Box({19, 64}, {15, 9}, 8) - Shape::Circle({11, 64}, 3.5f);
    Shape knife = (blade | guard | handle).Rotated(-45, kCentre);
    c.Fill(knife, IconStyle::kWhite);
    // A groove along the blade keeps it reading as steel, not a flag.
    c.Erase(Shape::Capsule({54, 60}, {92, 60}, 2.f).Rotated(-45, kCentre));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Grenade() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    const V body(60, 80);
    Shape inner = Shape::Ellipse(body, {29, 33});
    c.Fill(Shape::Ellipse(body, {30, 34}), IconStyle::kWhite);
    // Grooves of the fragmentation body.
    for (float y : {68.f, 92.f}) c.Erase(Shape::Capsule({20, y}, {104, y}, 2.5f) & inner);
    c.Erase(Shape::Capsule({60, 48}, {60, 120}, 2.5f) & inner);
    // The fuse head on top, its lever running down the side with a gap, the pin ring opposite.
    Shape lever = Shape::Capsule({60, 36}, {88, 40}, 5) | Shape::Capsule({88, 40}, {98, 66}, 5);
    Shape head = Shape::Box({60, 42}, {12, 7}, 3);
    Shape pin = Shape::Circle({34, 36}, 10).Outline(3.5f) | Shape::Capsule({43, 40}, {50, 42}, 3);
    c.Erase((lever | head | pin).Grown(3));
    c.Fill(lever | head | pin, IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Flip() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    Shape shape = Shape::Capsule({18, 44}, {94, 44}, kHalf) | ArrowHead({114, 44}, {1, 0}, 26, 19) |
                  Shape::Capsule({34, 84}, {110, 84}, kHalf) | ArrowHead({14, 84}, {-1, 0}, 26, 19);
    c.Fill(shape, IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Inspect() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    Shape lids = Shape::Circle({64, 64 + 62}, 84) & Shape::Circle({64, 64 - 62}, 84);
    c.Fill(lids.Outline(kHalf * 0.9f), IconStyle::kWhite);
    c.Fill(Shape::Circle(kCentre, 19), IconStyle::kWhite);
    c.Erase(Shape::Circle(kCentre, 7));
    c.Fill(Shape::Circle({71, 57}, 4), IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> PickUp() {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    // An open hand reaching down to grab.
    Shape hand = Shape::Box({66, 84}, {26, 24}, 14);
    const V tops[] = {{44, 30}, {58, 20}, {72, 20}, {86, 30}};
    for (V top : tops) hand = hand | Shape::Capsule(top, {top.x, 74}, 7.f);
    hand = hand | Shape::Capsule({44, 94}, {22, 64}, 8.f);
    c.Fill(hand, IconStyle::kWhite);
    // Gaps between the fingers so they read as separate at small sizes.
    for (float x : {51.f, 65.f, 79.f}) c.Erase(Shape::Capsule({x, 10}, {x, 62}, 1.5f));
    return c.ToSprite();
}

}  // namespace

void ActionIcons::AddTo(IconLibrary& library) {
    library.Add(icons::kFire, Fire);
    library.Add(icons::kAim, Aim);
    library.Add(icons::kReload, Reload);
    library.Add(icons::kJump, Jump);
    library.Add(icons::kKnife, Knife);
    library.Add(icons::kGrenade, Grenade);
    library.Add(icons::kFlip, Flip);
    library.Add(icons::kInspect, Inspect);
    library.Add(icons::kPickUp, PickUp);
}

}  // namespace kestrel::content
