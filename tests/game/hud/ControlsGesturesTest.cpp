/*
 * Holds four controls at once with four fingers and checks that letting go leaves nothing stuck.
 * One helper presses the stick, the trigger, the look area and the pose chooser and asserts that
 * all of them respond; the other asserts that all of them are back at rest. Between the two, a
 * test either lifts the fingers away from their controls or resizes the window.
 */
#include <gtest/gtest.h>

#include "game/hud/controls/buttons/FireButton.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/controls/MoveJoystick.h"
#include "game/hud/controls/pose/PoseButton.h"
#include "game/hud/controls/pose/PoseSelector.h"
#include "tests/game/hud/ControlsSceneTest.h"

namespace kestrel::test {
namespace {

using engine::Vector2;

class ControlsGesturesTest : public ControlsSceneTest {
protected:
    static constexpr Vector2 kLookSpot{330, 300};

    // Stick pushed right, trigger held, view turning and the pose chooser open, all at once.
    void HoldEverything() {
        Down(0, CentreOf<MoveJoystick>());
        Move(0, CentreOf<MoveJoystick>() + Vector2(80, 0));
        Down(1, CentreOf<FireButton>());
        Down(2, kLookSpot);
        Move(2, kLookSpot + Vector2(5, 5));
        Down(3, CentreOf<PoseButton>());
        Move(3, CentreOf<PoseButton>() + Vector2(0, 1));  // the chooser has read the screen's scale
        StepFrames(2);
        // Proves that all four gestures are live, since the later checks for rest would pass just
        // as well if none had started. A failed assertion ends this helper but not the test.
        ASSERT_GT(Player()->GetInputMovement().x, 0.5f);
        ASSERT_TRUE(Player()->IsHoldingButtonFire());
        ASSERT_TRUE(PoseSelector::get()->IsVisible());
        ASSERT_EQ(Fingers().PressedPointerCount(), 4);
    }

    void ExpectNothingHeld() {
        // The player takes over the input during a frame, so a release shows there only after a
        // step.
        StepFrames(2);
        EXPECT_EQ(Fingers().PressedPointerCount(), 0);
        EXPECT_EQ(MoveJoystick::get()->moveVector, Vector2(0));
        EXPECT_EQ(Player()->GetInputMovement(), Vector2(0));
        EXPECT_FALSE(Player()->IsHoldingButtonFire());
        EXPECT_EQ(LookJoystick::get()->lookVector, Vector2(0));
        EXPECT_FALSE(PoseSelector::get()->IsVisible());
        EXPECT_EQ(Find<PoseButton>()->face->Alpha(), 1.f);
    }
};

TEST_F(ControlsGesturesTest, FingersLiftedAwayFromTheirControlsLeaveNothingHeld) {
    Start();
    HoldEverything();
    // Each finger wanders off its control before it lifts, in another order than it landed.
    Move(1, kLookSpot);
    // Finger 1 lifts where finger 2 is still down. The release has to reach the fire button, where
    // finger 1 landed, and not the look area.
    Up(1, kLookSpot);
    EXPECT_FALSE(Player()->IsHoldingButtonFire());
    Move(3, {10, 360});
    Up(3, {10, 360});
    Move(0, {600, 20});
    Up(0, {600, 20});
    Up(2, kLookSpot + Vector2(5, 5));
    ExpectNothingHeld();
}

TEST_F(ControlsGesturesTest, AWindowResizeMidGestureLetsGoOfEverythingAndTheChooserFollowsTheNewScale) {
    Start();
    HoldEverything();
    engine::UiSystem::Get().SetScreenSize(2 * kScreenWidth, 2 * kScreenHeight);
    // No finger is lifted in this test: the size event alone has to release all four.
    input->HandleEvent({.type = engine::InputEventType::SizeChanged});
    ExpectNothingHeld();

    // Two pixels a canvas unit now.
    Vector2 button = CentreOf<PoseButton>();
    Down(0, button);
    // The chooser gives its centres in canvas units while touches are in pixels, hence the factor
    // of two. With the old scale the finger would pick the wrong pose.
    Move(0, {button.x, 2 * PoseSelector::get()->RunCentre()});
    Up(0, {button.x, 2 * PoseSelector::get()->RunCentre()});
    EXPECT_EQ(PoseSelector::get()->currentPose, Pose::Run);
    Down(0, button);
    Move(0, {button.x, 2 * PoseSelector::get()->SitCentre()});
    Up(0, {button.x, 2 * PoseSelector::get()->SitCentre()});
    EXPECT_EQ(PoseSelector::get()->currentPose, Pose::Sit);
}

}  // namespace
}  // namespace kestrel::test
