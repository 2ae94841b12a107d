/*
 * Drives the look area and the move stick with fingers and checks what reaches the player. A touch
 * sets the joystick's vector, and a stepped frame carries it to the player's input, so the tests
 * read the vector before a step and the input after it. Aiming scales the look on that way, and a
 * locked cursor replaces both joysticks with the desktop input.
 */
#include <gtest/gtest.h>

#include "game/combat/weapons/Scope.h"
#include "game/hud/controls/buttons/AimButton.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/controls/MoveJoystick.h"
#include "tests/game/hud/ControlsSceneTest.h"

namespace kestrel::test {
namespace {

using engine::Vector2;

class ControlsLookAndMoveTest : public ControlsSceneTest {
protected:
    // A point of the look area away from every control.
    static constexpr Vector2 kLookSpot{330, 300};
    // Turns a drag in pixels into the expected look vector: at a sensitivity of 6 it would equal
    // the drag.
    static Vector2 Look(Vector2 drag) { return drag * SettingsData::Get().sens / 6.f; }
};

TEST_F(ControlsLookAndMoveTest, EachDragReplacesTheLookVectorAndTheControllerTakesItOncePerFrame) {
    Start();
    Down(0, kLookSpot);
    EXPECT_EQ(LookJoystick::get()->lookVector, Vector2(0)) << "a press alone does not look";
    Move(0, kLookSpot + Vector2(20, 0));
    Move(0, kLookSpot + Vector2(24, 3));
    // The second move runs from (20, 0) to (24, 3), a difference of (4, 3). Adding both moves
    // would give (24, 3).
    EXPECT_EQ(LookJoystick::get()->lookVector, Look({4, 3})) << "only the second movement of the frame";
    StepFrames(1);
    EXPECT_EQ(Player()->GetInputLook(), Look({4, 3}));
    EXPECT_EQ(LookJoystick::get()->lookVector, Vector2(0)) << "consumed";
    StepFrames(1);
    EXPECT_EQ(Player()->GetInputLook(), Vector2(0)) << "a frame without movement does not turn";
    Move(0, kLookSpot + Vector2(30, 3));
    // Lifted before a frame has passed, so the last movement is dropped and never turns the view.
    Up(0, kLookSpot + Vector2(30, 3));
    EXPECT_EQ(LookJoystick::get()->lookVector, Vector2(0)) << "lifting the finger clears it";
}

TEST_F(ControlsLookAndMoveTest, AimingScalesTheLookByTheScopeSensitivity) {
    Start();
    TapOn<AimButton>();
    // Aiming takes a moment to begin, and the scope is asked for after that.
    StepSeconds(0.5f);
    ASSERT_TRUE(Player()->IsAiming());
    Scope* scope = Player()->GetEquippedScope();
    ASSERT_NE(scope, nullptr);
    Down(0, kLookSpot);
    Move(0, kLookSpot + Vector2(10, 0));
    StepFrames(1);
    EXPECT_EQ(Player()->GetInputLook(), Look({10, 0}) * scope->GetMultiplierMouseSensitivity());
    Up(0, kLookSpot + Vector2(10, 0));
    // The button is a toggle, so the same tap now ends the aiming.
    TapOn<AimButton>();
    StepFrames(2);
    EXPECT_FALSE(Player()->IsAiming());
}

TEST_F(ControlsLookAndMoveTest, TheStickDrivesTheBodyAndLetsGoToZero) {
    Start();
    Vector2 centre = CentreOf<MoveJoystick>();
    Down(1, centre);
    Move(1, centre + Vector2(0, 200));  // pushed fully forward, past the rim
    StepFrames(2);
    // The vector stops at length one however far the finger goes, so 200 pixels give no extra
    // speed.
    EXPECT_NEAR(MoveJoystick::get()->moveVector.y, 1.f, 1e-4f);
    EXPECT_NEAR(Player()->GetInputMovement().y, 1.f, 1e-4f);
    EXPECT_NEAR(Player()->GetInputMovement().x, 0.f, 1e-4f);
    Up(1, centre + Vector2(0, 200));
    StepFrames(2);
    EXPECT_EQ(Player()->GetInputMovement(), Vector2(0));
}

TEST_F(ControlsLookAndMoveTest, WithTheCursorLockedTheDesktopBindingsDriveTheBodyInstead) {
    // Set before Start, so that the player is created with desktop input and locks the cursor.
    Character::SetDesktopInput(true);
    Start();
    ASSERT_TRUE(Player()->IsCursorLocked());
    LookJoystick::get()->lookVector = {5, 5};
    input->InjectVector2("Move", {0.5f, 1});
    StepFrames(2);
    EXPECT_EQ(Player()->GetInputMovement(), Vector2(0.5f, 1));
    // A frame that read the look area would have set this vector to zero, so its survival shows
    // that it was left alone.
    EXPECT_EQ(LookJoystick::get()->lookVector, Vector2(5, 5)) << "the look area is not read";
}

}  // namespace
}  // namespace kestrel::test
