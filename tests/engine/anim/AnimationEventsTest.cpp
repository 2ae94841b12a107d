/*
 * Checks when animation events fire and who hears them. Three small clips place events at known
 * times, the animator is stepped with frames far longer than usual, and a recorder on the same
 * object keeps the calls in order. The cases cover wraps, skipped time, clip ends, fades, several
 * receivers, unhandled events and a receiver that destroys its own object.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using namespace kestrel::engine;
using kestrel::test::AnimatorTest;
using kestrel::test::EventRecorder;
using Calls = std::vector<std::string>;

namespace {

// Gives each test an animator on the "Events" controller and a recorder beside it. The first
// state, Idle, has no clip, so nothing fires until a test plays something.
class AnimationEventsTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // Authored out of order on purpose: events play in time order.
        WriteClip("Ticks", R"({"duration": 1, "loop": true, "events": [
            {"time": 0.9, "function": "C", "intArgument": 3},
            {"time": 0.1, "function": "A", "intArgument": 1},
            {"time": 0.5, "function": "B", "intArgument": 2}]})");
        // Events sit exactly on both ends of the clip, where an interval check easily drops or
        // repeats one.
        WriteClip("Once", R"({"duration": 0.5, "events": [
            {"time": 0, "function": "Start"}, {"time": 0.25, "function": "Mid"}, {"time": 0.5, "function": "End"}]})");
        WriteClip("Incoming", R"({"duration": 1, "events": [{"time": 0.05, "function": "In"}]})");
        WriteController("Events", R"({"layers": [{"name": "Base", "states": [
            {"name": "Idle"},
            {"name": "Ticking", "clip": "Ticks"},
            {"name": "Once", "clip": "Once"},
            {"name": "Incoming", "clip": "Incoming"}]}]})");
        animator = MakeAnimated("Events");
        recorder = root->AddComponent<EventRecorder>();
    }
    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};

// Frames of a quarter second, on a boundary (0.5) and across the wrap.
TEST_F(AnimationEventsTest, LoopingEventsFireOncePerPassAcrossTheWrap) {
    animator->Play("Ticking");
    // The frames end at 0.25, 0.5, 0.75, 1 and 1.25 s. B lies right on the end of the second and
    // must not fire again in the third.
    StepFrames(5, 0.25f);  // to 1.25 s
    EXPECT_EQ(recorder->Functions(), (Calls{"A", "B", "C", "A"}));
    EXPECT_EQ(recorder->seen[2].second, 3);
}

TEST_F(AnimationEventsTest, LongFrameFiresEverySkippedEventInTimeOrder) {
    animator->Play("Ticking", 0, 0.05f);
    StepFrames(1, 0.3f);  // 0.05 .. 0.35 s covers only A
    EXPECT_EQ(recorder->Functions(), (Calls{"A"}));
    animator->Play("Ticking", 0, 0.85f);
    // Drops the calls of the step before, so the next check sees one frame only.
    recorder->seen.clear();
    StepFrames(1, 0.3f);  // 0.85 .. 1.15 s: C before the wrap, then A after it
    EXPECT_EQ(recorder->Functions(), (Calls{"C", "A"}));
    animator->Play("Ticking");
    recorder->seen.clear();
    animator->speed = 3;
    StepFrames(1, 0.32f);  // 0 .. 0.96 s in one frame
    EXPECT_EQ(recorder->Functions(), (Calls{"A", "B", "C"}));
}

TEST_F(AnimationEventsTest, OneShotClipFiresItsStartAndEndExactlyOnce) {
    animator->Play("Once");
    StepFrames(1, 0.3f);  // jumps over 0.25
    EXPECT_EQ(recorder->Functions(), (Calls{"Start", "Mid"}));
    StepFrames(10, 0.3f);  // the end, and nothing after it
    EXPECT_EQ(recorder->Functions(), (Calls{"Start", "Mid", "End"}));
}

TEST_F(AnimationEventsTest, FadingOutStateStopsFiringWhenTheTransitionStarts) {
    animator->Play("Ticking");
    StepFrames(3);  // 0.05 s
    // At 0.05 s Ticking has not reached A at 0.1 s yet, so any A, B or C in the record would come
    // from the fading state.
    animator->CrossFade("Incoming", 0.8f);
    StepSeconds(1.f);  // the fading-out loop would reach A, B and C here
    EXPECT_EQ(recorder->Functions(), (Calls{"In"}));
}

TEST_F(AnimationEventsTest, EveryReceiverOnTheObjectHearsTheEventInOrder) {
    Calls journal;
    // Matches none of the clip's events, so the first recorder hears them but leaves them
    // unhandled.
    recorder->handles = {"nothing"};
    // Both recorders write to one journal, which shows their order relative to each other.
    recorder->journal = &journal;
    recorder->tag = "1";
    auto* second = root->AddComponent<EventRecorder>();
    second->journal = &journal;
    second->tag = "2";
    // Sits on a child object; events go to the animator's own object only.
    auto* elsewhere = GameObject::Create("child", root->GetTransform())->AddComponent<EventRecorder>();
    LogCapture log;
    animator->Play("Once");
    StepSeconds(0.6f);
    EXPECT_EQ(journal, (Calls{"1:Start", "2:Start", "1:Mid", "2:Mid", "1:End", "2:End"}));
    EXPECT_TRUE(elsewhere->seen.empty());
    EXPECT_TRUE(log.Lines().empty());  // the second receiver handled them
}

TEST_F(AnimationEventsTest, UnhandledEventWarnsOncePerFunction) {
    recorder->handles = {"B", "C"};
    LogCapture log;
    animator->Play("Ticking");
    StepSeconds(3.f);  // three passes
    // Three events in each of three passes. A goes unhandled three times but is warned about once,
    // with the function and the clip named.
    EXPECT_EQ(recorder->seen.size(), 9u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("\"A\""), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("\"Ticks\""), std::string::npos);
}

// Kept outside the component, because the count has to be read after the component's object was
// destroyed.
int destroyerCalls = 0;
// Destroys its own object from inside the callback, while the animator still has events to
// deliver.
struct SelfDestroyer : Component, IAnimationEventReceiver {
    bool OnAnimationEvent(std::string_view, int) override {
        Destroy(GetGameObject());
        ++destroyerCalls;
        return true;
    }
};

TEST_F(AnimationEventsTest, ReceiverDestroyingItsObjectStopsDelivery) {
    destroyerCalls = 0;
    root->AddComponent<SelfDestroyer>();
    animator->Play("Ticking");
    animator->speed = 3;
    StepFrames(1, 0.32f);  // A, B and C are due; the first one destroys the body
    StepFrames(2, 0.32f);
    // One call, although three events were due in that frame and two more frames followed.
    EXPECT_EQ(destroyerCalls, 1);
}

}  // namespace
