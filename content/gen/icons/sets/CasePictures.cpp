/*
 * Paints the spray cases with one routine that takes the body and band colours, and registers a
 * small callable for each rarity. Layers go down back to front, so the order of the fills decides
 * what stays visible.
 */
#include "content/gen/icons/sets/CasePictures.h"

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using engine::Color;

namespace {

std::shared_ptr<engine::Sprite> CaseBox(const Color& body, const Color& band) {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    const Color ink(0.05f, 0.06f, 0.08f, 0.9f);
    Shape box = Shape::Box({64, 76}, {50, 36}, 8);
    Shape lid = Shape::Box({64, 36}, {54, 12}, 6);
    // Filled as one grown union, so after the colours cover the middle only a 4-pixel dark rim
    // remains, with no ink line of its own between lid and box.
    c.Fill((box | lid).Grown(4), ink);
    // The gradient limits match the box's edges, 76 - 36 = 40 and 76 + 36 = 112, so they must move
    // with it; the lid's 24 and 48 follow likewise.
    c.FillVertical(box, body, Color::Lerp(body, ink, 0.45f), 40, 112);
    c.FillVertical(lid, Color::Lerp(body, Color(1, 1, 1, 1), 0.25f), body, 24, 48);
    c.Fill(Shape::Box({64, 76}, {9, 36}) | Shape::Box({64, 36}, {9, 12}), band);
    // The spray can on the front.
    Shape can = Shape::Box({64, 80}, {10, 16}, 3) | Shape::Box({64, 60}, {5, 4}, 1);
    c.Fill(can.Grown(2.5f), ink);
    c.Fill(can, Color(0.95f, 0.96f, 0.98f, 1));
    c.Fill(Shape::Circle({80, 58}, 3) | Shape::Circle({86, 52}, 2) | Shape::Circle({84, 64}, 2), band);
    return c.ToSprite(engine::Vector4(0), Color(0, 0, 0, 0));
}

}  // namespace

void CasePictures::AddTo(IconLibrary& library) {
    library.Add(icons::kCaseCommon, [] { return CaseBox({0.42f, 0.5f, 0.58f, 1}, {0.85f, 0.88f, 0.9f, 1}); });
    library.Add(icons::kCaseRare, [] { return CaseBox({0.12f, 0.38f, 0.85f, 1}, {0.45f, 0.85f, 1, 1}); });
    library.Add(icons::kCaseEpic, [] { return CaseBox({0.55f, 0.18f, 0.78f, 1}, {1, 0.78f, 0.2f, 1}); });
}

}  // namespace kestrel::content
