/*
 * Checks how scrolled content follows a finger, coasts, stops at its limits and springs back. The
 * fixture builds a masked viewport with taller content, and the tests send it pointer events, then
 * step frames to let the motion play out. The content's anchored y is 0 at the top and 800 at the
 * bottom, the 1000 of content less the 200 in view.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/draw/RectMask2D.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::UiTest;

namespace {

// A 200-high viewport over 1000-high content that hangs from the viewport's top edge.
class Scroll : public UiTest {
protected:
    void SetUp() override {
        // Must come first, since the objects below are placed under the root it prepares.
        UiTest::SetUp();
        Image* view = PlaceImage("view", Root(), {100, 50}, {200, 200});
        view->GetGameObject()->AddComponent<RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = Place("content", view->GetTransform(), {0, 0}, {200, 1000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // The width comes from the stretched anchors, so 0 here means as wide as the viewport.
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }
    // A quick flick upwards of `distance` pixels over a few frames.
    void Flick(float distance) {
        events->PointerDown(0, {200, 100});
        for (int i = 1; i <= 4; ++i) {
            events->PointerMove(0, {200, 100 + distance * i / 4.f});
            // A frame passes after each move, so the scroll rect sees motion over time and has a
            // speed to carry on with at release.
            StepFrames(1);
        }
        events->PointerUp(0, {200, 100 + distance});
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scroll, DragMovesTheContentWithTheFinger) {
    events->PointerDown(0, {200, 100});
    events->PointerMove(0, {200, 130});
    events->PointerMove(0, {200, 180});
    // The full 80 from press to last position, so no part of the first move is lost.
    EXPECT_NEAR(content->AnchoredPosition().y, 80, 1e-3f);
    EXPECT_EQ(content->AnchoredPosition().x, 0) << "horizontal scrolling is off";
    events->PointerUp(0, {200, 180});
}

TEST_F(Scroll, InertiaKeepsItMovingThenItSlowsToAStop) {
    Flick(120);
    float released = content->AnchoredPosition().y;
    float v0 = scroll->Velocity().y;
    EXPECT_GT(v0, 100.f);
    StepFrames(30);
    float later = content->AnchoredPosition().y;
    EXPECT_GT(later, released + 10);
    EXPECT_LT(scroll->Velocity().y, v0 * 0.6f);
    StepSeconds(10);
    // Exactly zero: the speed must end in a real stop and not just shrink for ever.
    EXPECT_EQ(scroll->Velocity().y, 0.f);
    float resting = content->AnchoredPosition().y;
    StepFrames(10);
    EXPECT_EQ(content->AnchoredPosition().y, resting);
}

TEST_F(Scroll, WithoutInertiaItStopsOnRelease) {
    scroll->SetInertia(false);
    Flick(120);
    float released = content->AnchoredPosition().y;
    StepFrames(30);
    EXPECT_EQ(content->AnchoredPosition().y, released);
}

TEST_F(Scroll, ClampedContentNeverLeavesItsLimits) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(0, {200, 240}, {200, 60});  // pull down past the top
    // The finger went down by 180, which unclamped would put the content at -180.
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    content->SetAnchoredPosition({0, 700});
    Flick(400);  // far past the bottom
    StepSeconds(2);
    // Starting at 700, a flick of 400 would reach 1100, and inertia must not carry it past 800
    // either.
    EXPECT_NEAR(content->AnchoredPosition().y, 800, 1e-3f);
}

TEST_F(Scroll, ElasticContentSpringsBackAfterBeingPulledPastTheEdge) {
    Drag(0, {200, 240}, {200, 90});
    float pulled = content->AnchoredPosition().y;
    // No movement type is set here, so this also fixes elastic as the default.
    EXPECT_LT(pulled, 0.f);
    EXPECT_GT(pulled, -150.f) << "pulling past the edge gives less than the finger moved";
    StepSeconds(2);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(Scroll, NormalizedPositionMapsTopToOneAndBottomToZero) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 800, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3f);
    content->SetAnchoredPosition({0, 200});  // as a tween would
    // The value is 1 - 200 / 800 = 0.75, worked out from where the content is now and not from the
    // last value set.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4f);
}

}  // namespace
