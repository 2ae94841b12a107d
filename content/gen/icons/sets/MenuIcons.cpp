/*
 * Draws the menu symbols as white silhouettes and registers their drawing functions by name. Each
 * function starts a new canvas, joins its parts with unions, fills them and returns the canvas as
 * a sprite. Inner details are cut with Erase after the fill, since a later fill would cover them
 * again. Coordinates are picture pixels laid out around (64, 64).
 */
#include "content/gen/icons/sets/MenuIcons.h"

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

// A bold arrow pointing right, centred; `back` mirrors it.
Shape Arrow() {
    constexpr float kWeight = kHalf * 1.25f;
    // Both head strokes end at the same point, (102, 64), so their round ends merge into one tip
    // that also swallows the end of the shaft.
    return Shape::Capsule({24, 64}, {100, 64}, kWeight) | Shape::Capsule({72, 34}, {102, 64}, kWeight) |
           Shape::Capsule({72, 94}, {102, 64}, kWeight);
}

std::shared_ptr<engine::Sprite> Pause() {
    IconCanvas c = NewIcon();
    c.Fill(Shape::Box({44, 64}, {12, 38}, 5) | Shape::Box({84, 64}, {12, 38}, 5), IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Shop() {
    IconCanvas c = NewIcon();
    // A shopping cart: handle, basket, frame and two wheels.
    Shape basket = Shape::Polygon({{28, 38}, {114, 38}, {102, 78}, {40, 78}}).Grown(2);
    Shape frame = Shape::Capsule({8, 24}, {22, 24}, kHalf * 0.9f) | Shape::Capsule({22, 24}, {40, 90}, kHalf * 0.9f) |
                  Shape::Capsule({40, 90}, {102, 90}, kHalf * 0.9f);
    c.Fill(basket | frame | Shape::Circle({46, 108}, 9) | Shape::Circle({96, 108}, 9), IconStyle::kWhite);
    // The slots run from y 48 to 68, plus 2.5 for the round ends, inside a basket spanning 38 to
    // 78, so its top and bottom stay whole.
    for (float x : {54.f, 72.f, 90.f}) c.Erase(Shape::Capsule({x, 48}, {x - 2, 68}, 2.5f));
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Skip() {
    IconCanvas c = NewIcon();
    Shape first = Shape::Polygon({{22, 34}, {62, 64}, {22, 94}}).Grown(4);
    // The first tip reaches x 62 and the copy starts at 22 + 42 = 64; growing both by 4 makes them
    // overlap, so the two triangles join.
    Shape second = first.Moved({42, 0});
    c.Fill(first | second | Shape::Box({110, 64}, {5.5f, 32}, 3), IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Next() {
    IconCanvas c = NewIcon();
    c.Fill(Arrow(), IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Back() {
    IconCanvas c = NewIcon();
    // A half turn equals a mirror image here because the arrow is symmetric about y = 64, the
    // pivot's height. The tip moves from x 102 to 26.
    c.Fill(Arrow().Rotated(180, kCentre), IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Clock() {
    IconCanvas c = NewIcon();
    // The longer hand points straight up, 32 pixels long; the other is about 24 long and points
    // just short of four o'clock.
    Shape shape = Shape::Circle(kCentre, 48).Outline(kHalf) | Shape::Capsule(kCentre, {64, 32}, kHalf * 0.9f) |
                  Shape::Capsule(kCentre, {86, 74}, kHalf * 0.9f);
    for (float angle = 0; angle < 360; angle += 90)
        shape = shape | Shape::Circle(Shape::OnCircle(kCentre, 36, angle), 3.5f);
    c.Fill(shape, IconStyle::kWhite);
    return c.ToSprite();
}

// A cog: eight teeth around a wheel with a hole.
std::shared_ptr<engine::Sprite> Settings() {
    IconCanvas c = NewIcon();
    Shape wheel = Shape::Circle(kCentre, 34);
    // The tooth spans y 10 to 34, which is 54 to 30 pixels from the centre. The wheel reaches 34,
    // so each tooth sinks 4 pixels into it and no seam shows at the root.
    for (float angle = 0; angle < 360; angle += 45)
        wheel = wheel | Shape::Box({64, 22}, {9, 12}, 3).Rotated(angle, kCentre);
    c.Fill(wheel, IconStyle::kWhite);
    c.Erase(Shape::Circle(kCentre, 14));
    return c.ToSprite();
}

// A speech bubble with three dots.
std::shared_ptr<engine::Sprite> Social() {
    IconCanvas c = NewIcon();
    // The tail's upper corners lie at y 80 and 86, above the bubble's lower edge at 90, so the two
    // fuse before the tip drops to 110.
    c.Fill(Shape::Box({64, 56}, {50, 34}, 16) | Shape::Polygon({{34, 80}, {62, 86}, {28, 110}}), IconStyle::kWhite);
    for (float x : {40.f, 64.f, 88.f}) c.Erase(Shape::Circle({x, 56}, 7));
    return c.ToSprite();
}

// A spray can with its cap, nozzle and a puff of paint.
std::shared_ptr<engine::Sprite> Spray() {
    IconCanvas c = NewIcon();
    // Body, cap and nozzle are stacked by their edges: the body's top and the cap's bottom meet at
    // y 50, and the nozzle's bottom at 35 dips into the cap, which starts at 34.
    Shape can = Shape::Box({54, 82}, {22, 32}, 7) | Shape::Box({54, 42}, {13, 8}, 3) | Shape::Box({54, 29}, {5, 6}, 2);
    Shape puff = Shape::Circle({86, 24}, 5) | Shape::Circle({102, 18}, 4.5f) | Shape::Circle({100, 34}, 5) |
                 Shape::Circle({114, 28}, 4);
    c.Fill(can | puff, IconStyle::kWhite);
    c.Erase(Shape::Capsule({42, 70}, {66, 70}, 2.5f));
    return c.ToSprite();
}

// Three rising bars on a base line.
std::shared_ptr<engine::Sprite> Statistics() {
    IconCanvas c = NewIcon();
    // Each centre plus its half height gives 104, so the bars share a foot while their tops rise
    // from 68 to 40 to 8. Changing a height means moving the centre too.
    c.Fill(Shape::Box({34, 86}, {11, 18}, 3) | Shape::Box({64, 72}, {11, 32}, 3) | Shape::Box({94, 56}, {11, 48}, 3) |
               Shape::Capsule({14, 112}, {114, 112}, kHalf * 0.8f),
           IconStyle::kWhite);
    return c.ToSprite();
}

}  // namespace

void MenuIcons::AddTo(IconLibrary& library) {
    library.Add(icons::kPause, Pause);
    library.Add(icons::kShop, Shop);
    library.Add(icons::kSkip, Skip);
    library.Add(icons::kNext, Next);
    library.Add(icons::kBack, Back);
    library.Add(icons::kClock, Clock);
    library.Add(icons::kSettings, Settings);
    library.Add(icons::kSocial, Social);
    library.Add(icons::kSpray, Spray);
    library.Add(icons::kStatistics, Statistics);
}

}  // namespace kestrel::content
