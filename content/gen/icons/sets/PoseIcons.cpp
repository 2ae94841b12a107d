#include "content/gen/icons/sets/PoseIcons.h"

#include <initializer_list>

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/IconLibrary.h"
#include "content/gen/icons/IconNames.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using V = engine::Vector2;

namespace {

constexpr float kLimb = 7.f;
constexpr float kBody = 10.f;
constexpr float kHead = 11.f;
constexpr float kGap = 3.f;

// A bent limb through its joints.
Shape Limb(std::initializer_list<V> joints, float radius = kLimb) {
    Shape limb = Shape::Empty();
    const V* previous = nullptr;
    for (const V& joint : joints) {
        if (previous) limb = limb | Shape::Capsule(*previous, joint, radius);
        previous = &joint;
    }
    return limb;
}

// A pictogram: the trunk first, then each limb with a thin gap cut around it so that arms and
// legs stay apart from the body at small sizes.
std::shared_ptr<engine::Sprite> Figure(V head, const Shape& trunk, std::initializer_list<Shape> limbs) {
    IconCanvas c(IconStyle::kIconSize, IconStyle::kIconSize);
    c.Fill(trunk, IconStyle::kWhite);
    for (const Shape& limb : limbs) {
        c.Erase(limb.Grown(kGap));
        c.Fill(limb, IconStyle::kWhite);
    }
    c.Erase(Shape::Circle(head, kHead + kGap));
    c.Fill(Shape::Circle(head, kHead), IconStyle::kWhite);
    return c.ToSprite();
}

std::shared_ptr<engine::Sprite> Standing() {
    // Arms hang clear of the body and the legs stand apart, as on a sign.
    return Figure({64, 20}, Shape::Box({64, 56}, {12, 20}, 9),
                  {Limb({{43, 42}, {40, 76}}, kLimb - 1), Limb({{85, 42}, {88, 76}}, kLimb - 1),
                   Limb({{57, 80}, {56, 114}}, kLimb), Limb({{71, 80}, {72, 114}}, kLimb)});
}

std::shared_ptr<engine::Sprite> Running() {
    return Figure({80, 18}, Limb({{72, 42}, {62, 68}}, kBody),
                  {Limb({{68, 42}, {50, 50}, {38, 64}}), Limb({{62, 72}, {44, 94}, {22, 98}}, kLimb + 1),
                   Limb({{64, 72}, {86, 86}, {82, 114}}, kLimb + 1), Limb({{74, 42}, {90, 58}, {106, 48}})});
}

std::shared_ptr<engine::Sprite> Crouching() {
    return Figure({72, 36}, Limb({{64, 58}, {52, 84}}, kBody),
                  {Limb({{50, 88}, {34, 104}, {54, 116}}, kLimb + 1), Limb({{54, 88}, {80, 92}, {78, 114}}, kLimb + 1),
                   Limb({{64, 60}, {80, 74}, {96, 70}})});
}

}  // namespace

void PoseIcons::AddTo(IconLibrary& library) {
    library.Add(icons::kPoseNormal, Standing);
    library.Add(icons::kPoseRun, Running);
    library.Add(icons::kPoseSit, Crouching);
}

}  // namespace kestrel::content
