/*
 * Builds full-colour sprites from layered shapes and registers the functions that draw them under
 * their icon names. AddTo is the way in: it hands the library one function per name, and a picture
 * is drawn when its function is called. Each of those functions starts a fresh canvas, paints from
 * back to front and turns the canvas into a sprite, so the order of the fills decides what covers
 * what. The pictures share constants and helpers but no changing state.
 */
#include "content/gen/icons/sets/TeamMarks.h"

#include <algorithm>

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using engine::Color;
using V = engine::Vector2;

namespace {

constexpr Color kInk{0.05f, 0.06f, 0.08f, 0.85f};
// How far the dark backing reaches past a figure: the shape grown by this much is filled first,
// and the figure on top leaves a rim of it showing.
constexpr float kInkWidth = 5.f;
// Standings rows stretch their middle; the border keeps the rounded corners whole.
constexpr float kRowBorder = 28.f;

IconCanvas NewIcon() { return IconCanvas(IconStyle::kIconSize, IconStyle::kIconSize); }

Color Scaled(const Color& c, float factor) {
    return Color(std::min(c.r * factor, 1.f), std::min(c.g * factor, 1.f), std::min(c.b * factor, 1.f), c.a);
}

Color Mixed(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// Head and shoulders, the player mark of the strip.
Shape Bust() { return Shape::Circle({64, 40}, 23) | (Shape::Circle({64, 126}, 50) & Shape::Box({64, 98}, {50, 20}, 4)); }

std::shared_ptr<engine::Sprite> Mark(const Color& team, bool alive) {
    IconCanvas c = NewIcon();
    Shape bust = Bust();
    c.Fill(bust.Grown(kInkWidth), kInk);
    if (alive) {
        c.FillVertical(bust, Scaled(team, 1.25f), Scaled(team, 0.8f), 16, 118);
    } else {
        // Dead players keep a trace of their side's colour so the strip still reads by team.
        Color grey(0.32f, 0.33f, 0.35f, 1);
        // At 0.2 the body is four fifths grey and one fifth team colour. The cross is filled
        // afterwards so that it lies on top.
        c.Fill(bust, Mixed(grey, team, 0.2f));
        c.Fill(Shape::Capsule({36, 18}, {92, 74}, 6) | Shape::Capsule({92, 18}, {36, 74}, 6), Color(0.9f, 0.92f, 0.95f, 0.9f));
    }
    return c.ToSprite(engine::Vector4(0), Color(0, 0, 0, 0));
}

std::shared_ptr<engine::Sprite> RowBack(const Color& team) {
    IconCanvas c = NewIcon();
    Shape row = Shape::Box({64, 64}, {62, 62}, 20);
    // The box runs from 2 to 126 with corner radius 20, so its rounding ends 22 in from the edge,
    // within the 28 of kRowBorder.
    c.FillVertical(row, Scaled(team, 1.15f), Scaled(team, 0.7f), 2, 126);
    c.Fill(Shape::Box({64, 64}, {62, 62}, 20).Grown(-2).Outline(1.5f), Color(1, 1, 1, 0.35f));
    return c.ToSprite(engine::Vector4(kRowBorder), Color(team.r, team.g, team.b, 0));
}

std::shared_ptr<engine::Sprite> LeaderMark() {
    IconCanvas c = NewIcon();
    Shape crown = Shape::Polygon({{16, 40}, {42, 64}, {64, 26}, {86, 64}, {112, 40}, {102, 98}, {26, 98}}).Grown(3) |
                  Shape::Box({64, 106}, {40, 8}, 4);
    Shape jewels = Shape::Circle({16, 36}, 8) | Shape::Circle({64, 22}, 8) | Shape::Circle({112, 36}, 8);
    // Crown and jewels are joined before growing, which gives them one common rim and no dark
    // lines between them.
    c.Fill((crown | jewels).Grown(kInkWidth), kInk);
    const Color gold(1, 0.78f, 0.02f, 1);
    c.FillVertical(crown | jewels, Color(1, 0.92f, 0.45f, 1), Scaled(gold, 0.85f), 20, 114);
    c.Fill(Shape::Circle({64, 82}, 7), Color(0.92f, 0.17f, 0.17f, 1));
    return c.ToSprite(engine::Vector4(0), Color(0, 0, 0, 0));
}

std::shared_ptr<engine::Sprite> PlayerMark() {
    IconCanvas c = NewIcon();
    Shape pointer = Shape::Polygon({{30, 24}, {106, 64}, {30, 104}, {46, 64}}).Grown(4);
    c.Fill(pointer.Grown(kInkWidth), kInk);
    c.FillVertical(pointer, Color(1, 1, 0.55f, 1), Color(0.84f, 0.86f, 0, 1), 20, 108);
    return c.ToSprite(engine::Vector4(0), Color(0, 0, 0, 0));
}

}  // namespace

void TeamMarks::AddTo(IconLibrary& library) {
    library.Add(icons::kMarkCtAlive, [] { return Mark(IconStyle::kCtColor, true); });
    library.Add(icons::kMarkCtDead, [] { return Mark(IconStyle::kCtColor, false); });
    library.Add(icons::kMarkTAlive, [] { return Mark(IconStyle::kTColor, true); });
    library.Add(icons::kMarkTDead, [] { return Mark(IconStyle::kTColor, false); });
    library.Add(icons::kTeamBackCt, [] { return RowBack(IconStyle::kCtColor); });
    library.Add(icons::kTeamBackT, [] { return RowBack(IconStyle::kTColor); });
    library.Add(icons::kLeaderMark, LeaderMark);
    library.Add(icons::kPlayerMark, PlayerMark);
}

}  // namespace kestrel::content
