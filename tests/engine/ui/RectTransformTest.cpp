/*
 * Checks the arithmetic that turns anchors, pivot, offsets and canvas scale into rectangles on the
 * screen. Children are placed under a parent of known size and their world rectangles compared
 * with hand-worked values. The canvas tests then change the screen size and check that world
 * values are in pixels while anchored positions stay in canvas units.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::UiTest;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// One set of RectTransform inputs and the rectangle they must give, as the lower-left corner
// followed by the size.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // inside a 200 x 100 parent at (100, 50)
};

class RectMath : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectMath, WorldRectFollowsAnchorsPivotAndSize) {
    const AnchorCase& c = GetParam();
    RectTransform* parent = Place("parent", Root(), {100, 50}, {200, 100});
    auto* rt = GameObject::Create("child", parent->GetTransform())->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    Rect w = rt->WorldRect();
    ExpectRect(w, c.screen.x, c.screen.y, c.screen.width, c.screen.height);
    // Reading the position back must give what was set, whatever the anchors and pivot.
    EXPECT_NEAR(rt->AnchoredPosition().x, c.anchoredPosition.x, 1e-3f);
    EXPECT_NEAR(rt->AnchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

// The parent spans (100, 50) to (300, 150). For topRightCorner the pivot lands at (295, 145), and
// taking off the 20 x 10 size gives (275, 135). Where the anchors are apart, sizeDelta is added to
// the distance between them: 200 - 20 = 180 wide and 100 - 10 = 90 high, centred at (110, 55).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectMath,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {190, 95, 20, 10}},
        AnchorCase{"topRightCorner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}, {275, 135, 20, 10}},
        AnchorCase{"stretchWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 180, 90}},
        AnchorCase{"stretchedRowAtBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {0, 30}, {100, 54, 200, 30}},
        AnchorCase{"pivotLowerLeft", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 0}, {20, 10}, {210, 100, 20, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, OffsetsAreInsetsFromTheAnchors) {
    RectTransform* parent = Place("parent", Root(), {0, 0}, {200, 100});
    RectTransform* rt = Place("child", parent->GetTransform(), {0, 0}, {10, 10});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});    // left, bottom
    rt->SetOffsetMax({-30, -5});   // right and top, stored negated
    // The width is 200 - 10 - 30 = 160 and the height 100 - 20 - 5 = 75.
    ExpectRect(rt->WorldRect(), 10, 20, 160, 75);
    EXPECT_NEAR(rt->OffsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(rt->OffsetMax().y, -5, 1e-3f);
}

TEST_F(UiTest, PivotChangeKeepingPlaceLeavesTheRectangleWhereItWas) {
    RectTransform* rt = Place("r", Root(), {40, 30}, {100, 50});
    // A scale other than 1 matters here: the move that makes up for the new pivot must use the
    // scaled size, 200 x 100, or the rectangle would jump.
    rt->GetTransform()->SetLocalScale({2, 2, 1});
    Rect before = rt->WorldRect();
    rt->SetPivotKeepingPlace({1, 1});
    ExpectRect(rt->WorldRect(), before.x, before.y, before.width, before.height);
    EXPECT_EQ(rt->Pivot(), Vector2(1, 1));
    // The plain setter keeps the anchored position instead, so the rectangle moves.
    rt->SetPivot({0, 0});
    // Going from pivot (1, 1) to (0, 0) with the position kept shifts the rectangle by its full
    // scaled width, 200.
    EXPECT_GT(std::abs(rt->WorldRect().x - before.x), 1.f);
}

TEST_F(UiTest, InsetAndSizeFromParentEdge) {
    RectTransform* parent = Place("parent", Root(), {0, 0}, {200, 100});
    RectTransform* rt = Place("child", parent->GetTransform(), {0, 0}, {10, 10});
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    // Each call settles one axis and must leave the other alone. Top gives y = 100 - 10 - 30 = 60,
    // and Right gives x = 200 - 5 - 50 = 145.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 50);
    ExpectRect(rt->WorldRect(), 145, 60, 50, 30);
}

struct ScaleCase {
    int width, height;
    float scale;
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, MatchesWidthAndHeightHalfAndHalf) {
    const ScaleCase& c = GetParam();
    Canvas::SetScreenSize(c.width, c.height);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-3f);
    // The canvas measures itself in units, so 1334 pixels at scale 2 are 667 units.
    EXPECT_NEAR(canvas->Width(), c.width / c.scale, 1e-2f);
    EXPECT_NEAR(canvas->Height(), c.height / c.scale, 1e-2f);
    // The canvas covers the screen in pixels.
    ExpectRect(canvas->GetRectTransform()->WorldRect(), 0, 0, float(c.width), float(c.height));
}

// The reference is 667 x 375. For 2400 x 1080 the ratios are about 3.598 and 2.88, and the square
// root of their product is 3.2191.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{667, 375, 1.f}, ScaleCase{1334, 750, 2.f},
                                           // Wider than the reference: geometric mean of 2 and 1.
                                           ScaleCase{1334, 375, 1.41421f}, ScaleCase{2400, 1080, 3.2191f}));

TEST_F(UiTest, ScreenResizeKeepsChildrenOnTheirAnchors) {
    RectTransform* rt = GameObject::Create("topRight", Root())->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({50, 20});
    rt->SetAnchoredPosition({-10, -10});
    Canvas::SetScreenSize(1334, 750);
    // Scale 2: 10 units inset is 20 pixels from the top-right corner.
    ExpectRect(rt->WorldRect(), 1334 - 20 - 100, 750 - 20 - 40, 100, 40);
    // The anchored position is in canvas units, so a resize moves the rectangle but not this
    // value.
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(-10, -10));
}

TEST_F(UiTest, ACanvasBuiltInsideASceneBuildHasItsSizeBeforeItsAwake) {
    Canvas::SetScreenSize(1334, 750);
    Engine::AwakeBatch batch;  // as in a scene builder or a template: Awake waits
    GameObject* go = GameObject::Create("Canvas");
    Canvas* built = go->AddComponent<Canvas>();
    RectTransform* child = GameObject::Create("panel", go->GetTransform())->AddComponent<RectTransform>();
    child->SetAnchors({0, 0}, {1, 1});
    // Stretched with no size of its own, the child is exactly as wide as the canvas, so it would
    // show at once if the canvas had no size yet.
    child->SetSizeDelta({0, 0});
    EXPECT_NEAR(built->Width(), 667.f, 1e-2f);
    EXPECT_NEAR(child->Size().x, 667.f, 1e-2f) << "children see the canvas size, not a collapsed rect";
}

TEST_F(UiTest, WorldPositionOfAUiObjectIsInScreenPixels) {
    Canvas::SetScreenSize(1334, 750);
    RectTransform* rt = GameObject::Create("centre", Root())->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({100, 0});
    Vector3 p = rt->GetTransform()->Position();
    // The canvas centre is at 667 pixels, and 100 units at scale 2 add 200.
    EXPECT_NEAR(p.x, 667 + 200, 1e-2f);
    EXPECT_NEAR(p.y, 375, 1e-2f);
    // Moving the Transform moves the anchored position with it (tweens on world position).
    rt->GetTransform()->SetPosition({667, 375 + 50, 0});
    // 50 pixels above the centre at scale 2 are 25 units.
    EXPECT_NEAR(rt->AnchoredPosition().y, 25, 1e-3f);
}

}  // namespace
