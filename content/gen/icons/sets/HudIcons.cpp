#include "content/gen/icons/sets/HudIcons.h"

#include <vector>

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using V = engine::Vector2;

namespace {

constexpr float kHalf = IconStyle::kStroke * 0.5f;
const V kCentre(64, 64);

IconCanvas NewIcon() { return IconCanvas(IconStyle::kIconSize, IconStyle::kIconSize); }

// The charge of the bomb sites: a block of sticks with a timer strapped on, `top` its upper edge.
void DrawCharge(IconCanvas& c, float top) {
    c.Fill(Shape::Box({64, top + 22}, {46, 22}, 8), IconStyle::kWhite);
    for (float x : {44.f, 84.f}) c.Erase(Shape::Capsule({x, top + 4}, {x, top + 40}, 2.5f));
    c.Erase(Shape::Box({64, top + 22}, {14, 10}, 3));
    c.Fill(Shape::Box({64, top + 22}, {8, 4}, 2), IconStyle::kWhite);
}

std::shared_ptr<engine::Sprite> Bomb() {
    IconCanvas c = NewIcon();
    V body(58, 74);
    c.Fill(Shape::Circle(body, 40) | Shape::Box({86, 40}, {12, 9}, 3).Rotated(45, {86, 40}) |
               Shape::Arc({112, 40}, 18, 225, 320, 3.5f),
           IconStyle::kWhite);
    // A highlight on the shell and a spark on the fuse.
    c.Erase(Shape::Arc(body, 28, 285, 340, 4));
    Shape spark = Shape::Empty();
    for (float a = 0; a < 360; a += 60) spark = spark | Shape::Capsule({120, 20}, Shape::OnCircle({120, 20}, 7, a), 2.5f);
    c.Fill(spark, IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Plant() {
    IconCanvas c = NewIcon();
    DrawCharge(c, 70);
    // An arrow pressing it down.
    c.Fill(Shape::Capsule({64, 10}, {64, 40}, kHalf) | Shape::Polygon({{40, 38}, {88, 38}, {64, 60}}).Grown(2),
           IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Defuse() {
    IconCanvas c = NewIcon();
    // Wire cutters: two handles crossing at a pivot, short jaws on top.
    Shape left = Shape::Capsule({58, 62}, {30, 114}, 8) | Shape::Polygon({{58, 62}, {70, 60}, {76, 14}, {68, 14}}).Grown(3);
    Shape right = Shape::Capsule({70, 62}, {98, 114}, 8) | Shape::Polygon({{70, 62}, {58, 60}, {52, 14}, {60, 14}}).Grown(3);
    c.Fill(left | right, IconStyle::kWhite);
    c.Erase(Shape::Circle({64, 62}, 4));
    c.Erase(Shape::Capsule({64, 12}, {64, 40}, 1.8f));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Headshot() {
    IconCanvas c = NewIcon();
    c.Fill(Shape::Circle({64, 54}, 42) | Shape::Box({64, 96}, {24, 16}, 7), IconStyle::kWhite);
    c.Erase(Shape::Ellipse({46, 60}, {12, 13}) | Shape::Ellipse({82, 60}, {12, 13}) |
            Shape::Polygon({{64, 70}, {71, 84}, {57, 84}}).Grown(1));
    for (float x : {54.f, 64.f, 74.f}) c.Erase(Shape::Capsule({x, 96}, {x, 116}, 2.2f));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Coin() {
    IconCanvas c = NewIcon();
    c.Fill(Shape::Circle(kCentre, 54), IconStyle::kWhite);
    c.Erase(Shape::Circle(kCentre, 44).Outline(2.5f));
    // The dollar sign: two bowls of an S and the bar through it.
    Shape dollar = Shape::Arc({64, 52}, 12, 180, 420, 5) | Shape::Arc({64, 76}, 12, 0, 240, 5) |
                   Shape::Capsule({64, 30}, {64, 98}, 3.5f);
    c.Erase(dollar);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Health() {
    IconCanvas c = NewIcon();
    c.Fill(Shape::Box(kCentre, {17, 48}, 6) | Shape::Box(kCentre, {48, 17}, 6), IconStyle::kWhite);
    return c.ToSprite();
}

Shape ShieldShape() {
    // Flat shoulders, straight sides, then a curve down to the point (a quadratic Bezier).
    std::vector<V> points = {{64, 12}, {108, 24}, {108, 54}};
    const V from(108, 54), control(106, 96), to(64, 118);
    for (int i = 1; i <= 12; ++i) {
        float t = i / 12.f;
        points.push_back(from * (1 - t) * (1 - t) + control * (2 * t * (1 - t)) + to * (t * t));
    }
    for (int i = static_cast<int>(points.size()) - 2; i > 0; --i) points.push_back({128 - points[i].x, points[i].y});
    return Shape::Polygon(std::move(points)).Grown(3);
}

std::shared_ptr<engine::Sprite> Armor() {
    IconCanvas c = NewIcon();
    c.Fill(ShieldShape().Grown(-kHalf).Outline(kHalf), IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> FullArmor() {
    IconCanvas c = NewIcon();
    c.Fill(ShieldShape(), IconStyle::kWhite);
    c.Erase(ShieldShape().Grown(-13).Outline(2.5f));
    return c.ToSprite();
}

// Four arms around a gap and a centre dot, white inside a dark rim, so the mark reads on bright
// sand as well as on dark floors.
std::shared_ptr<engine::Sprite> Crosshair() {
    IconCanvas c = NewIcon();
    constexpr float kGapRadius = 16, kArmEnd = 50, kArmHalf = 4, kDot = 5, kRim = 3;
    Shape mark = Shape::Circle(kCentre, kDot);
    for (float angle : {0.f, 90.f, 180.f, 270.f})
        mark = mark | Shape::Capsule(Shape::OnCircle(kCentre, kGapRadius + kArmHalf, angle),
                                     Shape::OnCircle(kCentre, kArmEnd, angle), kArmHalf);
    c.Fill(mark.Grown(kRim), {0.04f, 0.04f, 0.05f, 0.8f});
    c.Fill(mark, IconStyle::kWhite);
    return c.ToSprite();
}

}  // namespace

void HudIcons::AddTo(IconLibrary& library) {
    library.Add(icons::kBomb, Bomb);
    library.Add(icons::kPlant, Plant);
    library.Add(icons::kDefuse, Defuse);
    library.Add(icons::kHeadshot, Headshot);
    library.Add(icons::kCoin, Coin);
    library.Add(icons::kHealth, Health);
    library.Add(icons::kArmor, Armor);
    library.Add(icons::kFullArmor, FullArmor);
    library.Add(icons::kCrosshair, Crosshair);
}

}  // namespace kestrel::content
