/*
 * Checks the calls that pick tweens by target (Rewind, Complete, Kill, IsTweening) and what
 * happens to a tween when its target is destroyed. Each test creates a target, starts tweens on it
 * through Tweens, steps frames and reads back the target or the captured flags. The by-target
 * calls return how many tweens they affected, so a wrong match shows in the count even when the
 * values look right.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenTest.h"

namespace kestrel::test {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

class TweenTargetTest : public TweenTest {};

TEST_F(TweenTargetTest, RewindByTargetSnapsToTheStartAndStaysPaused) {
    engine::Transform* t = NewTransform();
    t->SetPosition({1, 0, 0});
    Tween move = Tweens::Move(t, {5, 0, 0}, 1.f);
    StepSeconds(0.5f);
    ASSERT_GT(t->Position().x, 1.5f);
    EXPECT_EQ(Tweens::Rewind(t), 1);
    EXPECT_FLOAT_EQ(t->Position().x, 1.f);
    // The rewound tween is still alive but paused, so time passing must not move it. Play then
    // needs the full second again to reach 5.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(t->Position().x, 1.f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    move.Play();
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(t->Position().x, 5.f);
}

TEST_F(TweenTargetTest, CompleteByTargetJumpsToTheEndAndRunsOnCompleteInsideTheCall) {
    engine::Transform* t = NewTransform();
    bool completed = false;
    // No frame runs before Complete, so the jump has to skip the whole 3 s delay as well as the
    // tween.
    Tweens::Scale(t, 2.f, 1.f).SetDelay(3.f).OnComplete([&] { completed = true; });
    EXPECT_EQ(Tweens::Complete(t), 1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2.f);
}

TEST_F(TweenTargetTest, ATweenWhoseTargetIsDestroyedDiesSilently) {
    Dial* d = engine::GameObject::Create("dial")->AddComponent<Dial>();
    bool anyCallback = false;
    auto mark = [&] { anyCallback = true; };
    // One flag serves all three callbacks, so whichever of them fires fails the test.
    Tween t = d->To(1, 1.f).OnComplete(mark).OnKill(mark).OnStepComplete(mark);
    StepFrames(3);
    // Copied now because d is freed together with its object and can't be read afterwards.
    int sets = d->sets;
    engine::Destroy(d->GetGameObject());
    StepFrames(2);  // the object is freed at the end of the first frame
    EXPECT_FALSE(anyCallback);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(sets, 3);
}

TEST_F(TweenTargetTest, ByTargetCallsNeverTouchTargetlessSequences) {
    engine::Transform* t = NewTransform();
    bool fired = false;
    Tweens::Delayed(0.1f, [&] { fired = true; });
    Tweens::Move(t, {1, 1, 1}, 1.f);
    // Only the move counts, as the delayed call has no target. A null target must not match it
    // either, and Complete then finds nothing left on t.
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_EQ(Tweens::Rewind(nullptr), 0);
    EXPECT_EQ(Tweens::Complete(t), 0);
    StepSeconds(0.2f);
    EXPECT_TRUE(fired);
}

TEST_F(TweenTargetTest, TargetlessSequencesSurviveASceneLoadAndTweensOfTheOldSceneDie) {
    engine->RegisterScene(1, "next", [](engine::Scene&) {});
    engine::Transform* t = NewTransform();
    bool fired = false, tweenCallback = false;
    Tweens::Delayed(0.5f, [&] { fired = true; });
    Tweens::Move(t, {1, 0, 0}, 1.f).OnComplete([&] { tweenCallback = true; }).OnKill([&] { tweenCallback = true; });
    StepFrames(2);
    engine->LoadSceneNow(1);
    // Longer than both the delay and the move, so a count of 0 means nothing lingers.
    StepSeconds(1.5f);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(tweenCallback);
    EXPECT_EQ(engine::TweenService::Find()->ActiveCount(), 0);
}

TEST_F(TweenTargetTest, KillByTargetWithCompleteRunsOnComplete) {
    engine::Transform* t = NewTransform();
    int completes = 0;
    Tweens::Move(t, {2, 0, 0}, 1.f).OnComplete([&] { ++completes; });
    Tweens::Scale(t, 3.f, 1.f).OnComplete([&] { ++completes; });
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(t->Position().x, 2.f);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTargetTest, ACallbackMayCompleteItsOwnTween) {
    // "complete at once if the brain is gone"
    engine::Transform* t = NewTransform();
    bool brainGone = false;
    int completes = 0;
    // Declared before the assignment so that OnUpdate can capture it by reference and see the
    // finished handle when it runs in a later frame.
    Tween turn;
    turn = Tweens::Rotate(t, {0, 90, 0}, 1.f)
               .OnUpdate([&] {
                   if (brainGone) turn.Complete();
               })
               .OnComplete([&] { ++completes; });
    StepFrames(5);
    brainGone = true;
    // Complete is called from inside the tween's own update. OnComplete must still run once, not
    // again when that update returns.
    StepFrames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(t->EulerAngles().y, 90.f, 0.01f);
    EXPECT_FALSE(turn.IsActive());
}

TEST_F(TweenTargetTest, ASequenceSkipsAChildWhoseTargetDiedAndGoesOn) {
    auto* target = engine::GameObject::Create("dead");
    int sets = 0;
    float value = 0;
    bool fired = false;
    engine::Sequence s = Tweens::NewSequence();
    // The lambdas touch only locals, so a stray setter call after Destroy would be counted rather
    // than crash.
    s.Append(Tweens::To<float>(target, [&] { return value; }, [&](float v) { value = v, ++sets; }, 1.f, 0.2f))
        .AppendCallback([&] { fired = true; });
    StepFrames(2);
    engine::Destroy(target);
    int setsBefore = sets;
    StepSeconds(0.3f);
    EXPECT_TRUE(fired);
    EXPECT_EQ(sets, setsBefore);
}

}  // namespace
}  // namespace kestrel::test
