/*
 * Plays movement, rotation, path and shake tweens on transforms and compares the resulting poses
 * with values worked out by hand. Most tests create a transform, start a tween, step the engine
 * and read the pose back, sometimes sampling in an update hook along the way. The path and shake
 * calculators are also tested directly, without an engine, where exact positions and directions
 * are easier to pin down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/curves/CatmullRomPath.h"
#include "engine/tween/curves/ShakeOffsets.h"
#include "tests/engine/tween/TweenTest.h"

namespace kestrel::test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

class TransformTweensTest : public TweenTest {};

TEST_F(TransformTweensTest, LocalMoveAndScaleReachTheirTargets) {
    engine::Transform* parent = NewTransform("parent");
    parent->SetPosition({10, 0, 0});
    engine::Transform* t = engine::GameObject::Create("child", parent)->GetTransform();
    Tweens::LocalMove(t, {0, 2, 0}, 0.5f);
    Tweens::Scale(t, Vector3(1, 2, 3), 0.5f);
    StepSeconds(0.5f);
    // The tween works in local space, so the parent's offset of 10 on x must survive in the world
    // position.
    EXPECT_NEAR(glm::length(t->Position() - Vector3(10, 2, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(t->LocalScale() - Vector3(1, 2, 3)), 0.f, 1e-4f);
}

TEST_F(TransformTweensTest, AnAdditiveWorldSpinTurnsOnceAround) {
    engine::Transform* t = NewTransform();
    t->SetEulerAngles({0, 30, 0});
    Tweens::Rotate(t, {0, 360, 0}, 1.f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    // Halfway through the spin the object has turned 180 degrees from its initial 30.
    EXPECT_NEAR(t->EulerAngles().y, 210.f, 0.5f);
    StepSeconds(0.5f);
    // The full turn ends at 390 degrees, the same orientation as 30, so the rotations are compared
    // by the angle between them.
    EXPECT_NEAR(math::Angle(t->Rotation(), math::Euler(0, 30, 0)), 0.f, 0.1f);
}

TEST_F(TransformTweensTest, EulerRotationsRunEachAngleAndFastTakesTheShortWay) {
    engine::Transform* a = NewTransform("a");
    engine::Transform* b = NewTransform("b");
    a->SetEulerAngles({0, 10, 0});
    b->SetEulerAngles({0, 10, 0});
    // From 10 to 350 the raw angles pass through 180 at half time. The default mode on b instead
    // goes 20 degrees backwards, which puts it at 0.
    Tweens::Rotate(a, {0, 350, 0}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::Rotate(b, {0, 350, 0}, 1.f).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    EXPECT_NEAR(a->EulerAngles().y, 180.f, 0.5f);  // the long way round
    EXPECT_NEAR(b->EulerAngles().y, 0.f, 0.5f);    // through 0
}

TEST_F(TransformTweensTest, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
    engine::Transform* t = NewTransform();
    t->SetEulerAngles({-90, 0, 100});
    engine::Quaternion start = t->LocalRotation();
    Tweens::LocalRotate(t, {0, 0, 16}, 0.5f, RotateMode::LocalAxisAdd);
    StepSeconds(0.5f);
    // Multiplying the added turn on the right applies it about the object's own axes. Comparing
    // rotations avoids reading Euler angles at a pitch of -90, where yaw and roll are not
    // distinct.
    EXPECT_NEAR(math::Angle(t->LocalRotation(), start * math::Euler(0, 0, 16)), 0.f, 0.1f);
}

TEST_F(TransformTweensTest, RotationFromAnEulerValuePlaysToTheCurrentRotation) {
    engine::Transform* t = NewTransform();
    t->SetEulerAngles({0, 20, 0});
    // From swaps the ends: the given value becomes the start and is applied at once, as the check
    // before any step shows. The rotation held until then becomes the goal, replacing the zero
    // angles passed to Rotate.
    Tweens::Rotate(t, {0, 0, 0}, 1.f).From(Vector3(0, -90, 0));
    EXPECT_NEAR(t->EulerAngles().y, 270.f, 0.1f);
    StepSeconds(1.f);
    EXPECT_NEAR(t->EulerAngles().y, 20.f, 0.1f);
}

TEST_F(TransformTweensTest, LookAtTurnsToFaceThePointAndAnUpdateHookCanKeepItUpright) {
    engine::Transform* t = NewTransform();
    Vector3 point(5, 3, 5);
    int updates = 0;
    Tweens::LookAt(t, point, 0.2f).OnUpdate([&] {
        ++updates;
        Vector3 e = t->EulerAngles();
        // The hook has to run after the tween writes its rotation. Otherwise the last frame would
        // keep the pitch toward the point's height of 3. The yaw is 45 degrees because x and z are
        // equal.
        t->SetEulerAngles({0, e.y, 0});
    });
    StepSeconds(0.2f);
    EXPECT_GT(updates, 5);
    EXPECT_NEAR(t->EulerAngles().y, 45.f, 0.1f);
    EXPECT_NEAR(t->EulerAngles().x, 0.f, 0.01f);
}

TEST_F(TransformTweensTest, APathPassesThroughItsPointsAndEndsAtTheLast) {
    engine::Transform* t = NewTransform();
    std::vector<Vector3> points = {{0, 0, 10}, {10, 0, 10}};
    float closest = 1e9f;
    Tweens::Path(t, points, 1.f).SetEase(Ease::Linear).OnUpdate([&] {
        closest = std::min(closest, glm::length(t->Position() - points[0]));
    });
    StepSeconds(1.f);
    // The path covers at least 20 units in 60 frames, so samples are roughly a third of a unit
    // apart and can straddle the point; hence the loose bound.
    EXPECT_LT(closest, 0.3f);
    EXPECT_NEAR(glm::length(t->Position() - points[1]), 0.f, 1e-4f);
}

TEST_F(TransformTweensTest, AnEndlessPathLoopFacesAheadWithoutPitch) {
    engine::Transform* t = NewTransform();
    engine::PathOptions options;
    options.closed = true;
    options.lookAhead = 0.01f;
    Tweens::Path(t, {{10, 5, 0}, {10, 0, 10}, {0, 5, 10}}, 4.f, options).SetEase(Ease::Linear).SetLoops(-1);
    Vector3 last = t->Position();
    // 300 frames are 5 s, more than one 4 s lap, so the check also crosses the seam of the closed
    // path.
    for (int i = 0; i < 300; ++i) {
        StepFrames(1);
        Vector3 moved = t->Position() - last;
        last = t->Position();
        // The path rises and falls but the object stays level, so its heading is compared with the
        // horizontal part of the motion.
        moved.y = 0;
        // A near-zero step has no usable direction, and normalizing it would divide by almost
        // nothing.
        if (glm::length(moved) < 1e-3f) continue;
        EXPECT_GT(glm::dot(glm::normalize(moved), t->Forward()), 0.9f);
        EXPECT_NEAR(t->Forward().y, 0.f, 1e-4f);
    }
    EXPECT_TRUE(Tweens::IsTweening(t));
}

TEST(CatmullRomPathTest, ConstantSpeedWalksEvenlyAndPlainSpeedHitsTheControlPoints) {
    engine::CatmullRomPath path;
    std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    path.Build(points, 10, false);
    EXPECT_NEAR(path.Length(), 4.f, 0.05f);
    // At constant speed, half the time means half of the 4 units of length. Without it, time is
    // split evenly between the two segments, so 0.5 lands on the middle control point at x = 1.
    EXPECT_NEAR(path.PointAt(0.5f, true).x, 2.f, 0.05f);
    EXPECT_NEAR(path.PointAt(0.5f, false).x, 1.f, 1e-5f);  // half the segments
    EXPECT_NEAR(path.PointAt(1.f, false).x, 4.f, 1e-5f);

    path.Build({}, 10, false);  // nothing to follow: no crash, the origin
    EXPECT_EQ(path.PointAt(0.5f, true), Vector3(0.f));
}

TEST_F(TransformTweensTest, AShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    Vector2 pos(100, 50);
    float farthest = 0;
    // There is no target object; the tween reads and writes the position through the two lambdas,
    // and the setter records the largest distance from the start.
    Tweens::Shake<Vector2>(nullptr, [&] { return pos; }, [&](Vector2 p) {
        pos = p;
        farthest = std::max(farthest, glm::length(p - Vector2(100, 50)));
    }, 0.3f, 10.f, 10, 0.f, true);
    StepSeconds(0.35f);
    EXPECT_GT(farthest, 3.f);
    EXPECT_LE(farthest, 10.f + 1e-3f);
    // Exact equality is intended: the shake must restore the starting position without leftover
    // drift.
    EXPECT_EQ(pos, Vector2(100, 50));
}

TEST(ShakeOffsetsTest, WithoutRandomnessEachStepSwingsOppositeAndFades) {
    engine::ShakeOffsets shake;
    // With four steps over a duration of 1, the swings peak at 0.25 and 0.5. The first has the
    // full strength of 10, and the second is weaker and points the opposite way, so the dot
    // product of their directions is -1.
    shake.Setup(1.f, 10.f, 4, 0.f, true, 7, 30.f);
    ASSERT_EQ(shake.StepCount(), 4);
    Vector2 first = shake.At(0.25f), second = shake.At(0.5f);
    EXPECT_NEAR(glm::length(first), 10.f, 1e-3f);
    EXPECT_LT(glm::length(second), glm::length(first));
    EXPECT_NEAR(glm::dot(glm::normalize(first), glm::normalize(second)), -1.f, 1e-4f);
    EXPECT_EQ(shake.At(1.f), Vector2(0.f));
}

}  // namespace
}  // namespace kestrel::test
