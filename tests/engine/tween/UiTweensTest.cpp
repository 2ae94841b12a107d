/*
 * Runs the UI tween shortcuts on small components that carry only the accessors the tests need, so
 * no canvas or real widget is involved. Each test starts its tweens, steps to their end or beyond
 * and compares the stored values.
 */
#include <gtest/gtest.h>

#include "engine/tween/UiTweens.h"
#include "tests/engine/tween/TweenTest.h"

namespace kestrel::test {
namespace {

using engine::Ease;
using engine::UiTweens;
using engine::Vector2;

// Stand-ins with the accessors of the UI widgets.
struct FakeGroup : engine::Component {
    float alpha = 0;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};
struct FakeRect : engine::Component {
    Vector2 position{0, 0};
    Vector2 AnchoredPosition() const { return position; }
    void SetAnchoredPosition(const Vector2& p) { position = p; }
};
struct FakeImage : engine::Component {
    float fill = 0;
    engine::Color color;
    float FillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
    const engine::Color& GetColor() const { return color; }
    void SetColor(const engine::Color& c) { color = c; }
};

class UiTweensTest : public TweenTest {};

TEST_F(UiTweensTest, ShopPanelSlidesInFromBelowWhileFading) {
    auto* go = engine::GameObject::Create("shop");
    auto* rect = go->AddComponent<FakeRect>();
    auto* group = go->AddComponent<FakeGroup>();
    rect->position = {30, 0};
    // Only y is animated, so x must stay 30 throughout. From places the rect at -400 before the
    // first frame, so the panel is never seen at its resting place first.
    UiTweens::AnchorPosY(rect, 0, 0.6f).From(-400.f).SetEase(Ease::OutQuint);
    UiTweens::Fade(group, 1, 0.4f);
    EXPECT_EQ(rect->position, Vector2(30, -400));
    StepSeconds(0.6f);
    EXPECT_EQ(rect->position, Vector2(30, 0));
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST_F(UiTweensTest, FillColourAndTwoAxisMovesReachTheirEnds) {
    auto* go = engine::GameObject::Create("img");
    auto* image = go->AddComponent<FakeImage>();
    auto* rect = go->AddComponent<FakeRect>();
    engine::Color orange(0.74f, 0.51f, 0.f);
    UiTweens::Fill(image, 1, 0.3f).SetEase(Ease::InOutSine);
    UiTweens::ColorTo(image, orange, 0.4f).SetLoops(5, engine::LoopType::Yoyo);
    UiTweens::AnchorPos(rect, {5, 6}, 0.2f);
    // Five loops of 0.4 s take 2 s, the longest of the three tweens, so everything has finished by
    // 2.1 s.
    StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(image->fill, 1.f);
    EXPECT_EQ(image->color, orange);  // an odd count of yoyo loops ends at the end
    EXPECT_EQ(rect->position, Vector2(5, 6));
}

TEST_F(UiTweensTest, AShakeOfACoinsTextReturnsItToItsPlace) {
    auto* rect = engine::GameObject::Create("coins")->AddComponent<FakeRect>();
    rect->position = {12, 34};
    UiTweens::ShakeAnchorPos(rect, 0.3f, 10, 10, 0, true);
    StepFrames(5);
    EXPECT_NE(rect->position, Vector2(12, 34));
    // With the five frames before it this runs past the 0.3 s shake. The comparison is exact, so
    // the last offset must be removed completely and not just fade to something small.
    StepSeconds(0.3f);
    EXPECT_EQ(rect->position, Vector2(12, 34));
}

}  // namespace
}  // namespace kestrel::test
