/*
 * Checks how a single tween runs over time: its start value, ease, delay, loops, callbacks, kill,
 * pause and jumps. A Dial holds the tweened float and counts setter calls, while the test steps
 * frames by hand and compares the value with the curve at that moment. Frame counts rely on 60
 * frames to a second, so 30 frames are half of a one-second tween. Values in mid-curve are mostly
 * compared with a tolerance, but a finished tween must land on its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenTest.h"

namespace kestrel::test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

using TweenTimelineTest = TweenTest;

TEST_F(TweenTimelineTest, ReachesItsEndAfterItsDurationWithTheDefaultEase) {
    Dial* d = NewDial();
    Tween t = d->To(10, 1.f);
    StepFrames(30);  // half way: OutQuad gives 0.75
    EXPECT_NEAR(d->value, 7.5f, 0.05f);
    StepFrames(30);
    EXPECT_FLOAT_EQ(d->value, 10.f);
    EXPECT_FALSE(t.IsActive());  // finished tweens are freed
}

TEST_F(TweenTimelineTest, ReadsItsStartValueOnItsFirstUpdateAfterTheDelay) {
    Dial* d = NewDial(0);
    d->To(10, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    StepSeconds(0.25f);
    EXPECT_EQ(d->sets, 0);
    // The tween must start from this 5, not from the 0 seen when it was created: half way it is at
    // 5 + (10 - 5) * 0.5 = 7.5, where a start of 0 would give 5.
    d->value = 5;  // moved by someone else during the delay
    StepSeconds(0.25f + 0.5f);
    EXPECT_NEAR(d->value, 7.5f, 0.1f);
}

TEST_F(TweenTimelineTest, LoopsEndWhereTheirTypeSays) {
    // Incremental carries on from where the last loop ended, so its second loop runs 10 to 20 and
    // is at 15 half way. Yoyo ends at the start after an even count and at the end after an odd
    // one.
    struct Case {
        LoopType type;
        int loops;
        float end;
        float atOneAndHalf;  // value 1.5 loops in (linear 0 -> 10 in 1 s)
    } cases[] = {
        {LoopType::Restart, 3, 10, 5},
        {LoopType::Yoyo, 2, 0, 5},
        {LoopType::Yoyo, 5, 10, 5},
        {LoopType::Incremental, 2, 20, 15},
    };
    for (const Case& c : cases) {
        // Identifies the case in a failure message: the type in the tens, the loop count in the
        // units.
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        Dial* d = NewDial();
        int steps = 0, completes = 0;
        d->To(10, 1.f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        StepFrames(90);
        EXPECT_NEAR(d->value, c.atOneAndHalf, 0.2f);
        // Comes on top of the 1.5 s already played, so each case is past its end and the counters
        // are final.
        StepSeconds(float(c.loops));
        EXPECT_FLOAT_EQ(d->value, c.end);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTimelineTest, YoyoPlaysTheSameCurveBackwards) {
    Dial* d = NewDial();
    d->To(1, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    StepFrames(15);  // 0.25 forward
    float forward = d->value;
    // 105 frames in all, 1.75 s, so the way back has 0.25 left and InQuad gives 0.0625 as on the
    // way out. Easing the return afresh would give 1 - 0.5625 = 0.4375.
    StepFrames(90);  // 0.25 before the end of the way back
    EXPECT_NEAR(d->value, forward, 0.01f);
}

// From swaps the ends: the given value becomes the start and the value held at the call becomes
// the goal. The start has to show before a frame runs.
TEST_F(TweenTimelineTest, FromShowsItsValueAtOnceAndPlaysToTheCurrentValue) {
    Dial* d = NewDial(1);
    d->To(1.5f, 0.5f).From(true).SetEase(Ease::Linear);  // relative: from 1 + 1.5
    EXPECT_FLOAT_EQ(d->value, 2.5f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(d->value, 1.f);

    Dial* e = NewDial(3);
    e->To(0, 1.f).From(0.f);  // an explicit from value
    EXPECT_FLOAT_EQ(e->value, 0.f);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(e->value, 3.f);
}

TEST_F(TweenTimelineTest, RelativeEndIsAddedToTheStart) {
    Dial* d = NewDial(4);
    d->To(2, 1.f).SetRelative();
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(d->value, 6.f);
}

TEST_F(TweenTimelineTest, CallbacksRunInTheirOrder) {
    Dial* d = NewDial();
    std::vector<std::string> calls;
    d->To(1, 0.1f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] {
            // Repeated updates are folded into one entry, so the list doesn't depend on the frame
            // count. An update after "step" would still add an entry and fail the comparison.
            if (calls.empty() || calls.back() != "update") calls.push_back("update");
        })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    StepSeconds(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTimelineTest, KillStopsWithoutCompletingUnlessAsked) {
    Dial* d = NewDial();
    bool completed = false, killed = false;
    Tween t = d->To(10, 1.f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    StepFrames(10);
    float at = d->value;
    t.Kill();
    StepFrames(10);
    EXPECT_EQ(d->value, at);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());

    completed = false;
    Tween u = d->To(20, 1.f).OnComplete([&] { completed = true; });
    // No frame has run since this tween was created, so killing with completion must work on one
    // that hasn't started.
    u.Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(d->value, 20.f);
}

TEST_F(TweenTimelineTest, PauseHoldsAndGotoJumps) {
    Dial* d = NewDial();
    Tween t = d->To(10, 1.f).SetEase(Ease::Linear);
    StepFrames(30);
    t.Pause();
    float held = d->value;
    StepFrames(30);
    EXPECT_EQ(d->value, held);
    EXPECT_FALSE(t.IsPlaying());
    // Goto writes the value at once although the tween is paused: 0.8 s of a linear 0 to 10 is 8.
    // The remaining 0.2 s then finishes it.
    t.Goto(0.8f);
    EXPECT_FLOAT_EQ(d->value, 8.f);
    EXPECT_NEAR(t.Elapsed(), 0.8f, 1e-5f);
    t.Play();
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(d->value, 10.f);
}

TEST_F(TweenTimelineTest, ATweenCreatedDuringAFrameFirstMovesInTheNextFrame) {
    Dial* d = NewDial();
    auto* caller = engine::GameObject::Create("caller")->AddComponent<FrameAction>();
    // Created from inside Update, so the tween must sit out the rest of that frame. After the
    // second frame it has moved by exactly one frame's time.
    caller->action = [&] { d->To(1, 1.f).SetEase(Ease::Linear); };
    StepFrames(1);
    EXPECT_EQ(d->sets, 0);
    StepFrames(1);
    EXPECT_NEAR(d->value, kFrame, 1e-4f);
}

TEST_F(TweenTimelineTest, AZeroDurationTweenFinishesOnItsFirstUpdate) {
    Dial* d = NewDial();
    bool completed = false;
    // Finishing inside To would be too early, as OnComplete is attached only after To returns.
    d->To(5, 0.f).OnComplete([&] { completed = true; });
    EXPECT_FALSE(completed);
    StepFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(d->value, 5.f);
}

TEST_F(TweenTimelineTest, ACallbackThatFailsIsLoggedAndOthersGoOn) {
    engine::LogCapture log;
    Dial* a = NewDial();
    Dial* b = NewDial();
    // The throw must stay inside a's callback: b is due in the same frame and still has to finish.
    a->To(1, 0.f).OnComplete([] { throw std::runtime_error("boom"); });
    b->To(1, 0.f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(b->value, 1.f);
    EXPECT_TRUE(log.Contains("error: tween callback failed: boom"));
}

}  // namespace
}  // namespace kestrel::test
