/*
 * Exercises the Animator against two small controllers written as JSON by the fixture. Tests start
 * states with Play, CrossFade or parameters, step a fixed number of frames, then read the state,
 * the parameters or the pose of the rig. The clips use round numbers, so a position or angle tells
 * directly how far a clip has played and with what weight. "Test" is the usual controller; "Other"
 * shares some of its names and serves the swap tests. Changes to the pose and state callbacks
 * appear only once a frame has been stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using namespace kestrel::engine;
using kestrel::test::AnimatorTest;

namespace {

// Holds the clips and controllers, and measures the Arms position against its rest pose.
class AnimatorPlaybackTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        WriteClip("Still", R"({"duration": 1, "loop": true,
            "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0]]}]})");
        // Arms slides along x by its own playing time: x = seconds into the pass.
        WriteClip("Slide", R"({"duration": 1, "loop": true,
            "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]})");
        WriteClip("Shot", R"({"duration": 0.5,
            "tracks": [{"path": "Arms/Weapon", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, -10, 0, 0]]}]})");
        WriteClip("Lift", R"({"duration": 1, "loop": true,
            "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 1, 0]]}]})");
        WriteClip("Tilt", R"({"duration": 1, "loop": true,
            "tracks": [{"path": "Arms", "property": "rotation", "keys": [[0, 0, 0, 20]]}]})");
        // The second curve names a parameter that "Test" does not have; playing the clip must get
        // by without it.
        WriteClip("Action", R"({"duration": 1,
            "curves": [{"parameter": "Alpha Action Offset", "keys": [[0, 0], [0.5, 1], [1, 0]]},
                       {"parameter": "Not In Controller", "keys": [[0, 5]]}]})");
        // Walk returns to Idle whenever "Flag" is off, so a test that stays in Walk over several
        // frames has to set it. The overlay and additive layers start in "Empty", which has no
        // clip, and so leave the pose alone until a test plays something there.
        WriteController("Test", R"({
            "parameters": [
                {"name": "Flag", "type": "bool"},
                {"name": "Go", "type": "trigger"},
                {"name": "Count", "type": "int", "default": 2},
                {"name": "Speed", "type": "float"},
                {"name": "Alpha Action Offset", "type": "float"}
            ],
            "layers": [
                {"name": "Base", "states": [
                    {"name": "Idle", "clip": "Still", "transitions": [
                        {"to": "Walk", "conditions": [{"parameter": "Flag"}], "duration": 0.2},
                        {"to": "Shot", "conditions": [{"parameter": "Go"}]}]},
                    {"name": "Walk", "clip": "Slide", "transitions": [
                        {"to": "Idle", "conditions": [{"parameter": "Flag", "mode": "ifNot"}]}]},
                    {"name": "Shot", "clip": "Shot", "transitions": [{"to": "Idle", "hasExitTime": true}]},
                    {"name": "Act", "clip": "Action"}
                ]},
                {"name": "Layer Overlay", "weight": 0.5, "states": [
                    {"name": "Empty"},
                    {"name": "Fire", "clip": "Lift"}
                ]},
                {"name": "Layer Additive", "blending": "additive", "states": [
                    {"name": "Empty"},
                    {"name": "Tilt", "clip": "Tilt"}
                ]}
            ]})");
        // Differs from "Test" on purpose: "Flag" is the same, "Count" changes its type, "New" is
        // added, "Go" and the additive layer are gone, and the overlay layer has another default
        // state.
        WriteController("Other", R"({
            "parameters": [
                {"name": "Flag", "type": "bool"},
                {"name": "Count", "type": "float"},
                {"name": "New", "type": "float", "default": 3}
            ],
            "layers": [
                {"name": "Base", "states": [{"name": "Idle", "clip": "Still"}, {"name": "Walk", "clip": "Slide"}]},
                {"name": "Layer Overlay", "states": [{"name": "Rest"}, {"name": "Fire", "clip": "Lift"}]}
            ]})");
    }
    // Walk goes back to Idle while "Flag" is off.
    Animator* MakeWalker() {
        Animator* a = MakeAnimated("Test");
        a->SetBool("Flag", true);
        // Taken before the first frame, while the arms are still unanimated.
        armsRest = Rig("Arms")->LocalPosition();
        return a;
    }
    // Clip keys are offsets from the rest pose, so this gives the keyed value back. Tests that do
    // not use MakeWalker must set armsRest themselves.
    Vector3 ArmsOffset() const { return Rig("Arms")->LocalPosition() - armsRest; }
    Vector3 armsRest{0.f};
};

TEST_F(AnimatorPlaybackTest, FindsLayersAndLayerStatePaths) {
    Animator* a = MakeAnimated("Test");
    EXPECT_EQ(a->GetLayerIndex("Layer Overlay"), 1);
    EXPECT_EQ(a->GetLayerIndex("Layer Holster"), -1);
    EXPECT_EQ(a->GetLayerName(2), "Layer Additive");

    EXPECT_TRUE(a->Play("Layer Overlay.Fire"));
    AnimatorStateInfo info = a->GetCurrentStateInfo(1);
    EXPECT_TRUE(info.IsName("Fire"));
    EXPECT_TRUE(info.IsName("Layer Overlay.Fire"));
    // The layer is part of the match; the right state under the wrong layer is refused.
    EXPECT_FALSE(info.IsName("Base.Fire"));
    EXPECT_EQ(info.fullPathHash, static_cast<uint32_t>(Animator::StringToHash("Layer Overlay.Fire")));

    EXPECT_TRUE(a->Play("Tilt"));  // a bare name is searched in every layer
    EXPECT_TRUE(a->GetCurrentStateInfo(2).IsName("Tilt"));

    LogCapture log;
    // "Fire" exists in layer 1 only. An explicit layer index limits the search to that layer, and
    // a failed Play leaves the current state as it was.
    EXPECT_FALSE(a->Play("Fire", 0));
    EXPECT_FALSE(a->Play("Fire", 0));
    EXPECT_EQ(log.Lines().size(), 1u);  // one warning per missing name
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorPlaybackTest, PlayStartsAtTheGivenTimeAndAdvancesWithSpeed) {
    Animator* a = MakeWalker();
    a->Play("Walk", 0, 0.25f);
    // The start time counts at once, before any frame.
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0.25f);
    StepFrames(15);  // 0.25 s
    // 15 frames are 0.25 s, a quarter of the 1 s clip: 0.25 + 0.25 = 0.5.
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(ArmsOffset().x, 0.5f, 1e-4f);

    a->speed = 2;
    StepFrames(6);  // 0.1 s at double speed
    // 0.1 s at speed 2 adds 0.2 to the 0.5 reached before.
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.7f, 1e-4f);
    // The reported length is the clip's own and does not shrink with speed.
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).length, 1.f);
}

TEST_F(AnimatorPlaybackTest, CrossFadeBlendsOverFixedSeconds) {
    Animator* a = MakeWalker();
    a->CrossFade("Walk", 0.5f, 0);
    EXPECT_TRUE(a->IsInTransition(0));
    // During a fade the state being left is still the current one, and the target is the next one.
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(a->GetNextStateInfo(0).IsName("Walk"));

    StepFrames(15);  // 0.25 s: half way, Walk at 0.25 s contributes half of x = 0.25
    EXPECT_NEAR(ArmsOffset().x, 0.125f, 1e-3f);
    // The fade takes 30 frames. The checks sit at 29 and 31, so rounding in the summed time cannot
    // tip the result.
    StepFrames(14);
    EXPECT_TRUE(a->IsInTransition(0));
    StepFrames(2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Walk"));
    // Slide moves one unit in one second, so at full weight x equals the normalized time.
    EXPECT_NEAR(ArmsOffset().x, a->GetCurrentStateInfo(0).normalizedTime, 1e-3f);
}

TEST_F(AnimatorPlaybackTest, CrossFadeOfZeroSecondsPlaysAtOnce) {
    Animator* a = MakeAnimated("Test");
    a->CrossFade("Walk", 0, 0);
    // No frame is stepped: a fade of zero length has to act inside the call itself.
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Walk"));
}

TEST_F(AnimatorPlaybackTest, ConditionTransitionsFollowParameters) {
    Animator* a = MakeAnimated("Test");
    StepFrames(3);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
    a->SetBool("Flag", true);
    // One frame sees the condition and starts the 0.2 s blend; the 0.3 s below then finish it.
    StepFrames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    StepSeconds(0.3f);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Walk"));
    a->SetBool("Flag", false);
    // The way back has no duration, so a single frame completes it.
    StepFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorPlaybackTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    Animator* a = MakeAnimated("Test");
    a->SetTrigger("Go");
    StepFrames(1);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Shot"));
    // Shot lasts 0.5 s and leaves by its exit time. A trigger still set would send Idle straight
    // into Shot again.
    StepSeconds(1.f);  // back to Idle at the end of Shot, and no second shot
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));

    a->SetTrigger("Go");
    // Cleared before any frame has looked at it, so no transition may see it.
    a->ResetTrigger("Go");
    StepFrames(2);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorPlaybackTest, ExitTimeTransitionLeavesAtTheEndOfTheClip) {
    Animator* a = MakeAnimated("Test");
    a->Play("Shot", 0);
    // The clip is 0.5 s long: 0.45 s is still inside it, 0.55 s is past the end. The transition
    // gives no exit time of its own, so it leaves at the end.
    StepSeconds(0.45f);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Shot"));
    StepSeconds(0.1f);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorPlaybackTest, DampedFloatApproachesItsTargetWithoutOvershoot) {
    Animator* a = MakeAnimated("Test");
    float previous = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Called once per frame with the frame's length, as game code would. Each call must move
        // closer to 1 without passing it.
        a->SetFloat("Speed", 1.f, 0.15f, kFrame);
        float now = a->GetFloat("Speed");
        EXPECT_GT(now, previous);
        EXPECT_LE(now, 1.f);
        previous = now;
        StepFrames(1);
    }
    // 60 frames are one second, more than six times the damp time of 0.15 s.
    EXPECT_GT(previous, 0.99f);

    // A longer damp time moves less in the same frame.
    Animator* slow = MakeAnimated("Test", "slow");
    // Two fresh animators with one call each, so only the damp time differs.
    Animator* quick = MakeAnimated("Test", "quick");
    slow->SetFloat("Speed", 1.f, 0.4f, kFrame);
    quick->SetFloat("Speed", 1.f, 0.1f, kFrame);
    EXPECT_LT(slow->GetFloat("Speed"), quick->GetFloat("Speed"));
}

TEST_F(AnimatorPlaybackTest, WritesToMissingParametersAreIgnored) {
    Animator* a = MakeAnimated("Test");
    LogCapture log;
    a->SetFloat("Nope", 1);
    a->SetFloat("Nope", 1, 0.1f, kFrame);
    a->SetBool("Speed", true);  // a float, not a bool
    a->SetInteger("Flag", 4);   // a bool, not an int
    a->SetTrigger("Flag");
    // Reading a missing parameter gives zero or false.
    EXPECT_FLOAT_EQ(a->GetFloat("Nope"), 0);
    EXPECT_FALSE(a->GetBool("Nope"));
    EXPECT_EQ(a->GetInteger("Nope"), 0);
    // The writes of the wrong type above left the real parameters untouched as well.
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0);
    EXPECT_FALSE(a->GetBool("Flag"));
    // Silent, unlike playing a missing state, which warns.
    EXPECT_TRUE(log.Lines().empty());

    // Parameters can be addressed by the hash of their name as well as by the name.
    a->SetInteger(Animator::StringToHash("Count"), 7);
    EXPECT_EQ(a->GetInteger("Count"), 7);
}

TEST_F(AnimatorPlaybackTest, ControllerSwapKeepsSameNamedParametersAndStates) {
    Animator* a = MakeAnimated("Test");
    a->SetBool("Flag", true);
    a->SetInteger("Count", 5);
    StepFrames(1);
    // No frame runs between this and the swap, so the new state has to survive without having been
    // evaluated.
    a->Play("Walk", 0, 0.4f);  // issued just before the swap
    a->Play("Layer Overlay.Fire");
    a->SetLayerWeight(1, 0.25f);
    a->SetController(LoadController("Other"));

    EXPECT_TRUE(a->GetBool("Flag"));
    // The 5 set above is not converted to the new type, and reading a float as an integer gives 0.
    EXPECT_EQ(a->GetInteger("Count"), 0);  // now a float: starts at its default
    EXPECT_FLOAT_EQ(a->GetFloat("Count"), 0);
    EXPECT_FLOAT_EQ(a->GetFloat("New"), 3);
    EXPECT_FALSE(a->HasParameter("Go"));

    // Layers and states are matched by name, and the playing time comes along: Walk goes on from
    // 0.4 instead of starting over.
    AnimatorStateInfo base = a->GetCurrentStateInfo(0);
    EXPECT_TRUE(base.IsName("Walk"));
    EXPECT_FLOAT_EQ(base.normalizedTime, 0.4f);
    EXPECT_TRUE(a->GetCurrentStateInfo(1).IsName("Fire"));
    // The weight set at run time wins over the one in the new controller.
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.25f);
    EXPECT_EQ(a->LayerCount(), 2);

    // "Other" had no additive layer and held "Count" as a float, so nothing is left to carry back:
    // the layer starts in its default state and "Count" at its default of 2, not at the earlier 5.
    a->SetController(LoadController("Test"));  // "Tilt" layer is back at its default state
    EXPECT_TRUE(a->GetCurrentStateInfo(2).IsName("Empty"));
    EXPECT_EQ(a->GetInteger("Count"), 2);
}

TEST_F(AnimatorPlaybackTest, ControllerSwapReturnsNoLongerAnimatedChannelsToRest) {
    WriteClip("Kick", R"({"duration": 1, "loop": true,
        "tracks": [{"path": "Arms/Weapon", "property": "position", "keys": [[0, 0, 0, -1]]}]})");
    WriteController("Kicker",
                    R"({"layers": [{"name": "Base", "states": [{"name": "Kick", "clip": "Kick"}]}]})");
    Animator* a = MakeAnimated("Kicker");
    // Read before the first frame, because Kick moves the weapon from then on.
    Vector3 rest = Rig("Arms/Weapon")->LocalPosition();
    StepFrames(2);
    EXPECT_NEAR(Rig("Arms/Weapon")->LocalPosition().z, rest.z - 1, 1e-5f);
    // No clip in "Other" touches Arms/Weapon. Unless the swap restores it, the weapon would stay
    // one unit off with nothing left to move it.
    a->SetController(LoadController("Other"));
    StepFrames(1);
    EXPECT_NEAR(Rig("Arms/Weapon")->LocalPosition().z, rest.z, 1e-5f);
}

TEST_F(AnimatorPlaybackTest, LayersOverrideByWeightAndAddOnTop) {
    Animator* a = MakeAnimated("Test");
    armsRest = Rig("Arms")->LocalPosition();
    a->Play("Layer Overlay.Fire");   // y = 1 at weight 0.5
    a->Play("Layer Additive.Tilt");  // 20 degrees about z on top
    StepFrames(1);
    // Lift asks for y = 1 and the layer has weight 0.5, mixed over a base layer that holds y at 0.
    EXPECT_NEAR(ArmsOffset().y, 0.5f, 1e-5f);
    EXPECT_NEAR(math::EulerAngles(Rig("Arms")->LocalRotation()).z, 20.f, 1e-3f);

    a->SetLayerWeight(1, 1);
    // Weight scales an additive layer too: half of 20 degrees is 10.
    a->SetLayerWeight(2, 0.5f);
    StepFrames(1);
    EXPECT_NEAR(ArmsOffset().y, 1.f, 1e-5f);
    EXPECT_NEAR(math::EulerAngles(Rig("Arms")->LocalRotation()).z, 10.f, 1e-3f);
}

TEST_F(AnimatorPlaybackTest, LayerMixesOnlyWhatItPlaysThisFrame) {
    Animator* a = MakeAnimated("Test");
    armsRest = Rig("Arms")->LocalPosition();
    // y is the expected height from the overlay layer, its weight times 1 while Fire plays. tiltZ
    // is the expected angle from the additive layer, 20 while Tilt plays.
    struct Case {
        const char* overlay;
        float overlayWeight;
        const char* additive;
        float y, tiltZ;
    } cases[] = {
        {"Fire", 1, "Tilt", 1, 20}, {"Empty", 1, "Empty", 0, 0},      {"Fire", 0, "Tilt", 0, 20},
        {"Fire", 1, "Empty", 1, 0}, {"Fire", 0.5f, "Tilt", 0.5f, 20},
    };
    // One animator goes through all rows, so each row also checks that nothing of the row before
    // it lingers. The second, for example, must bring both values back to 0.
    for (const Case& c : cases) {
        a->Play(std::string("Layer Overlay.") + c.overlay);
        a->Play(std::string("Layer Additive.") + c.additive);
        a->SetLayerWeight(1, c.overlayWeight);
        StepFrames(2);
        EXPECT_NEAR(ArmsOffset().y, c.y, 1e-5f) << c.overlay << " " << c.overlayWeight;
        float z = math::EulerAngles(Rig("Arms")->LocalRotation()).z;
        // Euler angles may come back just under 360 for a tiny negative turn; this maps them next
        // to 0.
        EXPECT_NEAR(z > 180 ? z - 360 : z, c.tiltZ, 1e-3f) << c.additive;
    }
}

TEST_F(AnimatorPlaybackTest, ClipCurveDrivesItsParameter) {
    Animator* a = MakeAnimated("Test");
    a->Play("Act", 0);
    StepFrames(15);  // 0.25 s into a 0 -> 1 -> 0 curve
    EXPECT_NEAR(a->GetFloat("Alpha Action Offset"), 0.5f, 1e-3f);
    StepFrames(15);
    EXPECT_NEAR(a->GetFloat("Alpha Action Offset"), 1.f, 1e-3f);
    // Idle's clip has no curve for this parameter. The value must neither fall back to its default
    // nor follow the old curve down to 0.
    a->Play("Idle", 0);  // nothing drives it now: it keeps its value
    StepFrames(2);
    EXPECT_NEAR(a->GetFloat("Alpha Action Offset"), 1.f, 1e-3f);
}

TEST_F(AnimatorPlaybackTest, StateCallbacksRunOnEnterAndAfterTheFadeOut) {
    Animator* a = MakeAnimated("Test");
    std::vector<std::string> journal;
    a->OnStateEnter(0, "Walk", [&] { journal.push_back("enter Walk"); });
    a->OnStateExit(0, "Idle", [&] { journal.push_back("exit Idle"); });
    // Enter is due in the first frame of the fade, exit only when the 0.1 s are over and Idle has
    // lost its last influence.
    a->CrossFade("Walk", 0.1f, 0);
    EXPECT_TRUE(journal.empty());  // delivered during the evaluation
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Walk"}));
    // "Flag" is off, so Walk may fall back to Idle after the fade. Neither callback listens for
    // that, and the journal stays at two entries.
    StepSeconds(0.15f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Walk", "exit Idle"}));
}

TEST_F(AnimatorPlaybackTest, DisabledAnimatorKeepsItsStateAndStops) {
    Animator* a = MakeWalker();
    a->Play("Walk", 0);
    StepFrames(6);
    // Compared exactly after the pause, as not even a rounding step may be added while disabled.
    float t = a->GetCurrentStateInfo(0).normalizedTime;
    a->SetEnabled(false);
    StepFrames(6);
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, t);
    a->SetEnabled(true);
    StepFrames(6);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Walk"));
    // Only the 6 frames after enabling count: t + 0.1, not t + 0.2. The paused time is not caught
    // up.
    EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, t + 0.1f, 1e-4f);
}

}  // namespace
