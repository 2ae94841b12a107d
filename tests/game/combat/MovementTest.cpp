/*
 * Moves a spawned body with simulated sticks and buttons and measures the result from its feet,
 * velocity and controller capsule. Speeds are taken as the distance covered in one second, after
 * 1.5 seconds of acceleration. Boxes added to the scene serve as ceiling and ledge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "game/combat/body/CameraLook.h"
#include "tests/game/combat/CombatScene.h"
#include "engine/physics/character/CharacterController.h"

namespace kestrel::test {
namespace {

using engine::Vector3;

class MovementTest : public CombatScene {
protected:
    // Highest feet height until the body lands again.
    float JumpApex() {
        Tap("Jump");
        float apex = Feet().y;
        for (int i = 0; i < 120; ++i) {
            StepFrames(1);
            apex = std::max(apex, Feet().y);
            // Right after the tap the body may still count as grounded, so the first frames cannot
            // end the loop; 120 frames cap it if no landing comes.
            if (Body()->IsGrounded() && i > 5) break;
        }
        StepFrames(1);  // the movement hears the landing on its next frame
        return apex;
    }
};

TEST_F(MovementTest, AJumpStartsAtTheRootOfTwiceForceTimesGravity) {
    engine::GameObject::Create("bare")->AddComponent<Movement>()->Jump();  // not grounded: nothing
    ASSERT_TRUE(Spawn());
    Movement& m = *Body();
    ASSERT_TRUE(m.IsGrounded());
    m.Jump();
    // The velocity is read before a frame runs, so gravity has not yet taken anything from it.
    EXPECT_NEAR(m.GetVelocity().y, std::sqrt(2 * m.jumpForce * m.jumpGravity), 1e-4f);
    EXPECT_TRUE(m.IsJumping());

    Movement defaults;
    // 14.142 is the root of 200, so the default force and gravity must multiply to 100.
    EXPECT_NEAR(std::sqrt(2 * defaults.jumpForce * defaults.jumpGravity), 14.142f, 1e-3f);
}

TEST_F(MovementTest, AJumpRisesAboutAMetreAndLands) {
    ASSERT_TRUE(Spawn());
    float apex = JumpApex();
    EXPECT_GT(apex, 0.8f);
    EXPECT_LT(apex, 1.3f);
    EXPECT_TRUE(Body()->IsGrounded());
    EXPECT_FALSE(Body()->IsJumping());
    EXPECT_NEAR(Feet().y, 0, 0.1f);
}

TEST_F(MovementTest, ACeilingEndsTheRiseOfAJumpAtOnce) {
    ASSERT_TRUE(Spawn());
    Box("Concrete", {0, 2.2f, 0}, {3, 0.2f, 3});  // 0.3 m above the head
    StepFrames(1);
    float apex = JumpApex();
    // The gap of 0.3 m plus a margin; a free jump reaches at least 0.8 m.
    EXPECT_LT(apex, 0.45f);
    EXPECT_TRUE(Body()->IsGrounded());
}

TEST_F(MovementTest, SpeedsFollowThePose) {
    struct Case {
        const char* held;
        engine::Vector2 stick;
        float speed;
    } cases[] = {
        {nullptr, {0, 1}, 4.f},        // walking with a pistol (speed factor 1)
        {"Run", {0, 1}, 6.8f},
        {"Aim", {0, 1}, 3.2f},
        {"Crouch", {0, 1}, 3.5f},
        {nullptr, {0.6f, 0.8f}, 4.f},  // diagonal, still at most full speed
        {nullptr, {2, 0}, 4.f},        // a long stick is scaled down to length 1
    };
    for (const Case& c : cases) {
        // Each case gets a fresh scene, so no held button or leftover speed reaches the next one.
        // The test framework tears down the last scene.
        TearDown();
        SetUp();
        // Starting far back leaves room for the run, which covers up to about 17 m in 2.5 seconds.
        ASSERT_TRUE(Spawn({0, 0, -20}));
        if (c.held) Press(c.held);
        Stick(c.stick);
        StepSeconds(1.5f);
        Vector3 from = Feet();
        StepSeconds(1.f);
        Vector3 moved = Feet() - from;
        EXPECT_NEAR(std::hypot(moved.x, moved.z), c.speed, 0.25f) << (c.held ? c.held : "walk");
        Stick({0, 0});
    }
}

TEST_F(MovementTest, TheWeaponsSpeedFactorSlowsTheBody) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "heavy3"));  // ×0.8
    Stick({0, 1});
    StepSeconds(1.5f);
    float z = Feet().z;
    StepSeconds(1.f);
    EXPECT_NEAR(Feet().z - z, 4 * 0.8f, 0.2f);
}

TEST_F(MovementTest, ReleasingTheStickDeceleratesOnTheGroundButNotInTheAir) {
    ASSERT_TRUE(Spawn());
    Stick({0, 1});
    StepSeconds(1.5f);
    Stick({0, 0});
    StepFrames(1);
    float speedOnGround = Body()->GetVelocity().z;
    StepSeconds(0.3f);
    // At 11 per second, 0.3 seconds leave roughly e^-3.3 of the speed, about 4 percent, well under
    // the limit of 10.
    EXPECT_LT(Body()->GetVelocity().z, speedOnGround * 0.1f) << "11 per second on the ground";

    Stick({0, 1});
    StepSeconds(1.5f);
    // The jump comes before the stick is released, so the body leaves the ground at walking speed.
    // Ground deceleration would bring 4 down to about 0.8 in the 0.15 seconds that follow.
    Tap("Jump");
    Stick({0, 0});
    StepSeconds(0.15f);
    EXPECT_GT(Body()->GetVelocity().z, 3.5f) << "in the air the body keeps its speed";
}

TEST_F(MovementTest, WalkingOffAnEdgeStartsTheFallFromRest) {
    ASSERT_TRUE(Spawn({0, 1, -20}));
    // The top of the block is at height 1, level with the spawned feet, and its edge is 1 m ahead.
    Box("Concrete", {0, 0.5f, -20}, {2, 1, 2});  // a block to walk off
    StepSeconds(0.5f);
    ASSERT_TRUE(Body()->IsGrounded());
    Stick({0, 1});
    bool checked = false;
    for (int i = 0; i < 120 && !checked; ++i) {
        StepFrames(1);
        if (!Body()->WasGrounded()) {  // the first frame the movement finds itself in the air
            EXPECT_NEAR(Body()->GetVelocity().y, -Body()->jumpGravity / 60, 0.01f) << "one frame of gravity from zero";
            checked = true;
        }
    }
    // Without this the test would pass even if the body never left the block.
    EXPECT_TRUE(checked);
}

TEST_F(MovementTest, ACrouchedBodyStaysCrouchedUnderALowCeilingUntilThereIsRoom) {
    ASSERT_TRUE(Spawn({kCeilingX - 1.5f, 0, 0}));
    Press("Crouch");
    StepFrames(2);
    ASSERT_TRUE(character->IsCrouching());
    auto* controller = Body()->GetController();
    EXPECT_NEAR(controller->Height(), 1, 1e-4f);
    // A centre at half the height keeps the capsule's bottom at the feet, so crouching shortens it
    // from above.
    EXPECT_NEAR(controller->Center().y, 0.5f, 1e-4f);

    // One frame turns the body by input times sensitivity, so dividing the angle by the
    // sensitivity gives exactly that angle.
    character->axisLook = {90 / character->GetComponent<CameraLook>()->sensitivity.x, 0};  // face +X
    StepFrames(1);
    character->axisLook = {0, 0};
    Stick({0, 1});
    StepSeconds(1.2f);
    ASSERT_GT(Feet().x, kCeilingX + 0.5f) << "walked in under the ceiling";
    // The body stops before crouch is released, so it is still under the ceiling when it would
    // stand up.
    Stick({0, 0});
    Release("Crouch");
    StepSeconds(1.f);
    EXPECT_TRUE(character->IsCrouching()) << "no room to stand";

    // The body still faces +X, so pulling the stick back leads out the way it came. Crouch is not
    // touched again: the standing up must happen by itself.
    Stick({0, -1});
    StepSeconds(1.2f);
    Stick({0, 0});
    StepFrames(2);
    EXPECT_LT(Feet().x, kCeilingX - 0.5f);
    EXPECT_FALSE(character->IsCrouching()) << "stood up once out";
    EXPECT_NEAR(controller->Height(), Body()->GetStandingHeight(), 1e-4f);
}

TEST_F(MovementTest, ABodyMovingIntoARigidBodyPushesIt) {
    ASSERT_TRUE(Spawn());
    auto* ball = engine::GameObject::Create("ball");
    // At a height equal to its radius the ball rests on the floor, straight in the walking path.
    ball->GetTransform()->SetPosition({0, 0.3f, 1.5f});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    StepFrames(10);
    Stick({0, 1});
    StepSeconds(1.f);
    EXPECT_GT(body->GetTransform()->Position().z, 2.f);
}

TEST_F(MovementTest, LookingTurnsTheBodyAndPitchesTheRigWithinItsClamp) {
    ASSERT_TRUE(Spawn());
    auto* look = character->GetComponent<CameraLook>();
    character->axisLook = {30 / look->sensitivity.x, 0};
    StepFrames(1);
    EXPECT_NEAR(character->GetTransform()->EulerAngles().y, 30, 0.5f);
    character->axisLook = {0, 1000};  // far past straight up
    StepFrames(3);
    EXPECT_NEAR(look->GetPitch(), -60, 0.5f) << "looking up is negative pitch, clamped";
    // The opposite input has to cross the whole 120 degrees between the two clamps.
    character->axisLook = {0, -5000};
    StepFrames(3);
    EXPECT_NEAR(look->GetPitch(), 60, 0.5f);
    character->axisLook = {0, 0};
}

}  // namespace
}  // namespace kestrel::test
