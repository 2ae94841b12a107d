/*
 * Draws the shop's grenade and armour pictures from simple shapes and registers the functions
 * under the weapons folder. Each picture follows the same path: a fresh canvas, the grown
 * silhouette in the outline colour, the lit bodies over it, then darker or lighter details, and
 * last Finish to make the sprite. Both armour pictures share DrawVest, which takes the centre so
 * that the vest can move aside for a helmet.
 */
#include "content/gen/icons/weapons/ShopItemPictures.h"

#include <string>

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using engine::Color;
using V = engine::Vector2;

namespace {

constexpr Color kOutline{0.93f, 0.94f, 0.96f, 0.95f};
constexpr float kOutlineWidth = 2.f;
constexpr Color kOlive{0.3f, 0.36f, 0.22f};
constexpr Color kMetal{0.42f, 0.43f, 0.45f};
constexpr Color kVest{0.24f, 0.29f, 0.35f};

// Doesn't cap the channels. The colours used here are dark enough: the brightest, kMetal's 0.45 at
// 1.35, comes to about 0.61.
Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

IconCanvas NewPicture() { return IconCanvas(IconStyle::kWeaponWidth, IconStyle::kWeaponHeight); }

std::shared_ptr<engine::Sprite> Finish(const IconCanvas& canvas) {
    return canvas.ToSprite(engine::Vector4(0), Color(kOutline.r, kOutline.g, kOutline.b, 0));
}

// Lit from the upper left like the gun pictures: a lighter top running into a darker bottom.
void FillLit(IconCanvas& c, const Shape& shape, const Color& base, float top, float bottom) {
    c.FillVertical(shape, Shade(base, 1.35f), Shade(base, 0.7f), top, bottom);
}

std::shared_ptr<engine::Sprite> Grenade() {
    IconCanvas c = NewPicture();
    V body(124, 56);
    Shape shell = Shape::Ellipse(body, {26, 31});
    Shape top = Shape::Box({124, 22}, {11, 7}, 2);
    Shape spoon = Shape::Capsule({132, 18}, {148, 24}, 4) | Shape::Capsule({148, 24}, {151, 54}, 4);
    Shape ring = Shape::Circle({110, 15}, 8).Outline(2.5f);
    // All parts are joined before growing, so the outline runs round the whole grenade and not
    // between its parts.
    c.Fill((shell | top | spoon | ring).Grown(kOutlineWidth), kOutline);
    FillLit(c, shell, kOlive, 26, 86);
    // The grooves run from 96 to 152, a little past the shell's 98 to 150, and the intersection
    // trims them to its curved edge.
    for (float y : {44.f, 66.f}) c.Fill(Shape::Capsule({96, y}, {152, y}, 1.8f) & shell, Shade(kOlive, 0.55f));
    c.Fill(Shape::Capsule({124, 28}, {124, 90}, 1.8f) & shell, Shade(kOlive, 0.55f));
    // Filled after the shell and its grooves so that the metal parts lie over the body where they
    // overlap.
    FillLit(c, top | spoon | ring, kMetal, 8, 56);
    return Finish(c);
}

// A plate carrier seen from the front: shoulder straps, neck cut-out, arm holes.
Shape Vest(V centre) {
    // All points are relative to the centre. With the growth of 3 the body reaches from 39 above
    // it to 41 below, which is why DrawVest shades from -40 to +40.
    float x = centre.x, y = centre.y;
    Shape body = Shape::Polygon({{x - 30, y - 36}, {x - 16, y - 36}, {x - 8, y - 22}, {x + 8, y - 22}, {x + 16, y - 36},
                                 {x + 30, y - 36}, {x + 32, y - 12}, {x + 40, y - 4}, {x + 38, y + 38},
                                 {x - 38, y + 38}, {x - 40, y - 4}, {x - 32, y - 12}})
                     .Grown(3);
    return body;
}

void DrawVest(IconCanvas& c, V centre) {
    Shape vest = Vest(centre);
    c.Fill(vest.Grown(kOutlineWidth), kOutline);
    FillLit(c, vest, kVest, centre.y - 40, centre.y + 40);
    // Pouches across the front.
    for (float dx : {-24.f, 0.f, 24.f})
        c.Fill(Shape::Box({centre.x + dx, centre.y + 22}, {9, 10}, 2), Shade(kVest, 0.7f));
    c.Fill(Shape::Capsule({centre.x - 30, centre.y + 4}, {centre.x + 30, centre.y + 4}, 2), Shade(kVest, 0.6f));
}

std::shared_ptr<engine::Sprite> Armor() {
    IconCanvas c = NewPicture();
    DrawVest(c, {128, 50});
    return Finish(c);
}

std::shared_ptr<engine::Sprite> FullArmor() {
    IconCanvas c = NewPicture();
    // Moved 24 left of the place Armor uses, to make room for the helmet.
    DrawVest(c, {104, 50});
    // The helmet beside the vest.
    V centre(170, 58);
    // The circle is cut off at y = 68, the bottom of the box, leaving a half-round dome; the wider
    // bar from 60 to 68 forms the rim.
    Shape dome = (Shape::Circle(centre, 30) & Shape::Box({170, 44}, {32, 24})) | Shape::Box({170, 64}, {36, 4}, 3);
    // The helmet comes after the vest, so its outline and rim cover the vest's right side where
    // the two meet.
    c.Fill(dome.Grown(kOutlineWidth), kOutline);
    FillLit(c, dome, kVest, 26, 70);
    c.Fill(Shape::Arc(centre, 22, 285, 340, 2.5f), Shade(kVest, 1.6f));
    return Finish(c);
}

}  // namespace

void ShopItemPictures::AddTo(IconLibrary& library) {
    const std::string folder = icons::kWeaponsFolder;
    library.Add(folder + "grenade", Grenade);
    library.Add(folder + "armor", Armor);
    library.Add(folder + "fullArmor", FullArmor);
}

}  // namespace kestrel::content
