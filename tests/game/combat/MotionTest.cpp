/*
 * Checks the spring and the curve behind the weapon feel as plain objects with hand-fed frame
 * times, then their visible effect on a spawned character. The scene tests feed input, step time
 * and read the local positions of the arms and the camera, so the offsets are relative to their
 * parents.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/combat/motion/FeelCurve.h"
#include "game/combat/motion/MotionApplier.h"
#include "game/combat/motion/RecoilMotion.h"
#include "game/combat/motion/Spring.h"
#include "tests/game/combat/CombatScene.h"

namespace kestrel::test {
namespace {

using engine::Vector3;

TEST(SpringTest, AReleasedSpringOvershootsByItsDampingRatioBeforeSettling) {
    Spring spring;  // damping 16, stiffness 169: ratio 16 / (2 * 13) = 0.62
    spring.start = Vector3(1, 0, 0);
    float lowest = 1;
    for (int frame = 0; frame < 120; ++frame) lowest = std::min(lowest, spring.Evaluate(1.f / 60).x);
    // In theory the first overshoot is exp(-pi * r / sqrt(1 - r * r)) of the starting offset,
    // about 0.085 for this ratio r; the tolerance leaves room for the fixed steps.
    EXPECT_NEAR(lowest, -0.09f, 0.015f);
    EXPECT_NEAR(spring.currentValue.x, 0, 1e-3f);
}

TEST(SpringTest, StepsPerFrameFollowTheFrameTime) {
    Spring spring;
    struct Case {
        float dt;
        int steps;
    } cases[] = {{1.f / 30, 2}, {1.f / 60, 1}, {1.f / 10, 6}, {0, 0}};
    // A step covers a sixtieth of a second: a frame of 1/30 takes two, a frame of 1/10 takes six,
    // and a frame without time takes none.
    for (const Case& c : cases) EXPECT_EQ(spring.StepsFor(c.dt), c.steps) << c.dt;
}

TEST(SpringTest, TheResultDoesNotDependMuchOnTheFrameRate) {
    Spring fast, slow;
    fast.start = slow.start = Vector3(0, 1, 0);
    // Both springs live through one second, the fast one in 60 frames of one step and the slow one
    // in 20 frames of three.
    for (int i = 0; i < 60; ++i) fast.Evaluate(1.f / 60);
    for (int i = 0; i < 20; ++i) slow.Evaluate(1.f / 20);
    EXPECT_NEAR(fast.currentValue.y, slow.currentValue.y, 0.01f);
}

TEST(SpringTest, AHeldForceMovesTheRestPointForItsFrames) {
    Spring spring;
    spring.AddHeldForce(Vector3(0, 0, 1), 30);
    // After 29 of the 30 held frames the force still acts, so the spring is near the displaced
    // rest point; the next 90 frames outlast the hold and let it return to zero.
    for (int i = 0; i < 29; ++i) spring.Evaluate(1.f / 60);
    EXPECT_GT(spring.currentValue.z, 0.8f);
    for (int i = 0; i < 90; ++i) spring.Evaluate(1.f / 60);
    EXPECT_NEAR(spring.currentValue.z, 0, 0.01f);
}

TEST(FeelCurveTest, InterpolatesBetweenKeysAndHoldsOutside) {
    FeelCurve curve{{0, 0}, {1, 2}, {3, -2}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    // Halfway from 0 to 2 is 1, and time 2 lies midway between the keys 2 and -2, giving 0.
    // Outside the keys the nearest end value holds, and a curve without keys gives 0.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), -2);
    EXPECT_FLOAT_EQ(curve.Duration(), 3);
    EXPECT_FLOAT_EQ(FeelCurve{}.Evaluate(1), 0);
}

class FeelTest : public CombatScene {
protected:
    engine::Transform* ArmsRoot() const { return character->characterAnimator->GetTransform(); }
    engine::Transform* Camera() const { return character->GetCameraWorld()->GetTransform(); }
};

TEST_F(FeelTest, AimingBringsTheWeaponToTheViewCentreAndCrouchingLowersTheCamera) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle2"));
    EXPECT_NEAR(glm::length(ArmsRoot()->LocalPosition()), 0, 0.02f) << "standing rests at the rig";
    Press("Aim");
    StepSeconds(1.f);
    EXPECT_LT(ArmsRoot()->LocalPosition().x, -0.08f) << "pulled to the centre line";
    Release("Aim");
    Press("Crouch");
    StepSeconds(1.f);
    EXPECT_NEAR(Camera()->LocalPosition().y, -0.75f, 0.05f);
    EXPECT_LT(Camera()->GetTransform()->Position().y, 1.f) << "the eye sits below the crouched capsule's top";
}

TEST_F(FeelTest, LookingAndMovingSwayTheWeaponAndItSettlesBack) {
    ASSERT_TRUE(Spawn());
    character->axisLook = {1, 0};
    StepSeconds(0.3f);
    float swayed = ArmsRoot()->LocalPosition().x;
    EXPECT_LT(swayed, -0.003f) << "trails the turn";
    // The look input stays set until it is cleared, and the sway would last as long.
    character->axisLook = {0, 0};
    StepSeconds(1.f);
    EXPECT_NEAR(ArmsRoot()->LocalPosition().x, 0, 0.002f);
}

TEST_F(FeelTest, AJumpBobsTheWeaponAndARecoilMovesNothingOutsideAReload) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle2"));
    auto* recoil = character->characterAnimator->GetGameObject()->GetComponent<RecoilMotion>();
    ASSERT_TRUE(recoil);
    Press("Fire");
    StepSeconds(0.5f);
    // Exact zeros are expected, not small values: the recoil must contribute nothing here.
    EXPECT_EQ(recoil->GetLocation(), Vector3(0.f));
    EXPECT_EQ(recoil->GetEulerAngles(), Vector3(0.f));
    Release("Fire");

    Tap("Jump");
    float lowest = 0;
    // The bob is brief, so each frame is sampled and the lowest point kept.
    for (int i = 0; i < 20; ++i) {
        StepFrames(1);
        lowest = std::min(lowest, ArmsRoot()->LocalPosition().y);
    }
    EXPECT_LT(lowest, -0.005f);
}

}  // namespace
}  // namespace kestrel::test
