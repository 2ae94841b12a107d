/*
 * Builds tween sequences from dials, intervals and callbacks, then steps the engine to check what
 * has happened by a given time. A dial exposes its current value and how often it was set, so a
 * test can tell a tween that has not started from one resting at its start value. Callbacks append
 * to lists or bump counters, which reveals their order and number. The later tests cover delayed
 * calls, which use the same game clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenTest.h"

namespace kestrel::test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tweens;

using SequenceTest = TweenTest;

// The loading overlay: fade in 0.3 s while waiting 0.3 s, three fills of 0.3 s, then the action.
TEST_F(SequenceTest, LoadingOverlayRunsItsStepsInTimeAndTheActionAt1200ms) {
    Dial* alpha = NewDial();
    Dial* fills[3] = {NewDial(), NewDial(), NewDial()};
    float actionTime = -1;
    // This tween plays on its own, outside the sequence, so the sequence opens with an interval of
    // equal length to wait for it.
    alpha->To(1, 0.3f);
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.3f);
    for (Dial* f : fills) s.Append(f->To(1, 0.3f).SetEase(Ease::InOutSine));
    s.AppendCallback([&] { actionTime = engine->GetTime().time; });

    StepFrames(27);  // 0.45 s: half of the first fill (InOutSine is 0.5 at half)
    EXPECT_FLOAT_EQ(alpha->value, 1.f);
    EXPECT_NEAR(fills[0]->value, 0.5f, 0.01f);
    EXPECT_EQ(fills[1]->sets, 0);
    StepFrames(18);  // 0.75 s
    EXPECT_FLOAT_EQ(fills[0]->value, 1.f);
    EXPECT_NEAR(fills[1]->value, 0.5f, 0.01f);
    // This brings the total to 1.25 s, past the action at 0.3 + 3 * 0.3 = 1.2 s.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(fills[2]->value, 1.f);
    // A callback fires in the frame that reaches its time, so the recorded time can be up to a
    // frame late.
    EXPECT_NEAR(actionTime, 1.2f, kFrame + 1e-4f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ALongFrameFiresEveryPassedCallbackOnceInOrderWithValuesInStep) {
    Dial* d = NewDial();
    std::vector<std::string> calls;
    std::vector<float> seen;
    Sequence s = Tweens::NewSequence();
    s.Append(d->To(1, 0.2f).SetEase(Ease::Linear));
    // The later callback is inserted first on purpose: firing order must follow time, not the
    // order of insertion.
    s.InsertCallback(0.15f, [&] { calls.push_back("b"), seen.push_back(d->value); });
    s.InsertCallback(0.05f, [&] { calls.push_back("a"), seen.push_back(d->value); });
    s.AppendCallback([&] { calls.push_back("c"), seen.push_back(d->value); });
    // One frame jumps past the whole 0.2 s sequence. Before each callback the dial must be brought
    // to that callback's own time, giving 0.05 / 0.2 = 0.25 and 0.15 / 0.2 = 0.75, not the final
    // value.
    engine->Step(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
    EXPECT_NEAR(seen[1], 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[2], 1.f);
    StepFrames(5);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SequenceTest, JoinInsertAndPrependPlaceTweensInTime) {
    Dial* a = NewDial();
    Dial* b = NewDial();
    Dial* c = NewDial();
    Sequence s = Tweens::NewSequence();
    s.Append(a->To(1, 0.5f).SetEase(Ease::Linear))
        .Join(b->To(1, 0.25f).SetEase(Ease::Linear))
        .Insert(1.f, c->To(1, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    // Prepending shifts what was already placed by 0.5 s: a and b start at 0.5, and c moves from
    // 1.0 to 1.5 and ends at 2.0.
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    StepSeconds(0.75f);  // 0.25 into a and b
    EXPECT_NEAR(a->value, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(b->value, 1.f);
    EXPECT_EQ(c->sets, 0);
    StepSeconds(1.f);  // 1.75: 0.25 into c
    EXPECT_NEAR(c->value, 0.5f, 0.05f);
}

TEST_F(SequenceTest, ATweensDelayMovesItsStartInsideASequence) {
    Dial* d = NewDial();
    Sequence s = Tweens::NewSequence();
    s.Append(d->To(1, 0.5f).SetDelay(0.5f));
    // The delay counts toward the length: 0.5 s of waiting plus 0.5 s of motion.
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    StepSeconds(0.4f);
    EXPECT_EQ(d->sets, 0);
}

TEST_F(SequenceTest, LoopsReplayCallbacksOncePerPass) {
    struct Case {
        LoopType type;
        float endValue;
    } cases[] = {{LoopType::Restart, 1.f}, {LoopType::Yoyo, 1.f}};
    // Three passes of 0.2 s end at 0.6 s, inside the 0.7 s step. With an odd number of passes a
    // yoyo finishes on a forward one, so both loop types end at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Dial* d = NewDial();
        int fired = 0, steps = 0;
        Sequence s = Tweens::NewSequence();
        // The callback sits in the middle of a pass, so a yoyo's backward pass has to cross it and
        // fire it as well.
        s.Append(d->To(1, 0.2f)).InsertCallback(0.1f, [&] { ++fired; }).SetLoops(3, c.type).OnStepComplete([&] {
            ++steps;
        });
        StepSeconds(0.7f);
        EXPECT_EQ(fired, 3);
        EXPECT_EQ(steps, 3);
        EXPECT_FLOAT_EQ(d->value, c.endValue);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, RestartLoopsShowTheStartAgain) {
    Dial* d = NewDial();
    Sequence s = Tweens::NewSequence();
    s.Append(d->To(1, 0.5f).SetEase(Ease::Linear)).AppendInterval(0.5f).SetLoops(2);
    // A pass lasts 1 s with its trailing interval, so 1.25 s is 0.25 s into the second pass,
    // halfway through the dial's motion.
    StepSeconds(1.25f);
    EXPECT_NEAR(d->value, 0.5f, 0.05f);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Dial* d = NewDial();
    std::vector<int> order;
    Sequence inner = Tweens::NewSequence();
    inner.AppendInterval(0.2f).AppendCallback([&] { order.push_back(2); }).Append(d->To(1, 0.2f));
    Sequence outer = Tweens::NewSequence();
    outer.AppendCallback([&] { order.push_back(1); }).AppendInterval(0.1f).Append(inner).AppendCallback([&] {
        order.push_back(3);
    });
    // The inner sequence lasts 0.4 s and starts after 0.1 s.
    EXPECT_NEAR(outer.Duration(), 0.5f, 1e-6f);
    // This single frame passes callback 1 at 0 s and the nested callback 2 at 0.1 + 0.2 = 0.3 s,
    // so order must hold across nesting levels; callback 3 waits until 0.5 s.
    engine->Step(0.33f);
    StepFrames(20);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(d->value, 1.f);
}

TEST_F(SequenceTest, CompletingASequenceRunsEveryRemainingCallbackInsideTheCall) {
    std::vector<int> order;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(1).AppendCallback([&] { order.push_back(1); }).AppendInterval(1).AppendCallback([&] {
        order.push_back(2);
    });
    bool completed = false;
    s.OnComplete([&] { completed = true; });
    // No frame is stepped in this test, so both callbacks and the completion hook must run before
    // Complete returns.
    s.Complete();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(completed);
}

TEST_F(SequenceTest, DelayedZeroRunsInsideTheCallAndAnyPositiveDelayInALaterFrame) {
    bool zero = false, tiny = false;
    Tweens::Delayed(0.f, [&] { zero = true; });
    EXPECT_TRUE(zero);
    // The delay is far shorter than a frame, yet it still has to wait for one.
    Tweens::Delayed(0.0001f, [&] { tiny = true; });
    EXPECT_FALSE(tiny);
    StepFrames(1);
    EXPECT_TRUE(tiny);
}

TEST_F(SequenceTest, ADelayedCallMadeDuringAFrameNeverFiresInThatFrame) {
    int frameMade = -1, frameFired = -1;
    auto* caller = engine::GameObject::Create("caller")->AddComponent<FrameAction>();
    caller->action = [&] {
        frameMade = engine->GetTime().frameCount;
        Tweens::Delayed(0.0001f, [&] { frameFired = engine->GetTime().frameCount; });
    };
    StepFrames(1);
    EXPECT_GE(frameMade, 0);
    EXPECT_EQ(frameFired, -1);
    StepFrames(1);
    // This also relies on the action not running again in the second frame, which would overwrite
    // frameMade with the later frame number.
    EXPECT_EQ(frameFired, frameMade + 1);
}

TEST_F(SequenceTest, DelayedCallsCountGameTime) {
    int fired = 0;
    Tweens::Delayed(1.f, [&] { ++fired; });
    StepSeconds(0.9f);
    EXPECT_EQ(fired, 0);
    StepSeconds(0.15f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SequenceTest, ACallbackMayStartTheNextDelayedCall) {
    // The round clock: each tick schedules the next.
    int ticks = 0;
    // The lambda refers to itself by reference, so tick must be a named variable that outlives the
    // stepping below.
    std::function<void()> tick = [&] {
        ++ticks;
        if (ticks < 3) Tweens::Delayed(0.5f, tick);
    };
    Tweens::Delayed(0.5f, tick);
    // Three ticks are due by about 1.5 s; the remaining time leaves room for frame rounding and
    // shows that no fourth one follows.
    StepSeconds(2.f);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace kestrel::test
