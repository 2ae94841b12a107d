/*
 * Drives the pose chooser with an injected finger and checks the chosen pose, the pictures and the
 * effect on the player. Choose performs one whole gesture: press on the pose button, move through
 * a list of heights, lift. The centres reported by PoseSelector serve directly as finger heights,
 * because the base fixture's screen has one pixel per canvas unit. Start has to come first, since
 * the selector and the buttons exist only once the match interface is up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/combat/body/MovementBehaviour.h"
#include "game/hud/controls/buttons/AimButton.h"
#include "game/hud/controls/pose/PoseButton.h"
#include "game/hud/controls/pose/PoseSelector.h"
#include "tests/game/hud/ControlsSceneTest.h"

namespace kestrel::test {
namespace {

using engine::Vector2;

class ControlsPoseTest : public ControlsSceneTest {
protected:
    PoseSelector& Selector() const { return *PoseSelector::get(); }
    Vector2 Button() const { return CentreOf<PoseButton>(); }
    // Presses the pose button, drags the finger to the heights in turn and lifts it.
    void Choose(const std::vector<float>& heights) {
        Down(0, Button());
        Vector2 at = Button();
        for (float y : heights) {
            at.y = y;
            Move(0, at);
        }
        Up(0, at);
    }
    float Between(float a, float b) const { return (a + b) / 2; }
};

TEST_F(ControlsPoseTest, DraggingPicksTheNearestCentreAndAHalfWayPointKeepsThePose) {
    Start();
    const float run = Selector().RunCentre(), normal = Selector().NormalCentre(),
                sit = Selector().SitCentre();
    // The cases below rely on this order from bottom to top: sit, normal, run.
    ASSERT_LT(sit, normal);
    ASSERT_LT(normal, run);
    // A tie keeps the pose held so far, so the same half-way height gives different results
    // depending on the heights before it. With normal at 100 and run at 160, the tie is at 130,
    // while 130.5 is 29.5 from run and 30.5 from normal, so run wins.
    struct Case {
        const char* what;
        std::vector<float> heights;
        Pose expected;
    } cases[] = {
        {"on the run choice", {run}, Pose::Run},
        {"above the chooser", {run + 80}, Pose::Run},
        {"on the sit choice", {sit}, Pose::Sit},
        {"below the chooser", {sit - 60}, Pose::Sit},
        {"back to the middle", {run, normal + 1}, Pose::Normal},
        {"nearer run than normal", {Between(normal, run) + 0.5f}, Pose::Run},
        {"half-way run/normal from normal", {Between(normal, run)}, Pose::Normal},
        {"half-way run/normal from run", {run, Between(normal, run)}, Pose::Run},
        {"half-way normal/sit from sit", {sit, Between(normal, sit)}, Pose::Sit},
    };
    // The cases share one match; a new press starts from normal, so the result of one case does
    // not leak into the next.
    for (const Case& c : cases) {
        Choose(c.heights);
        EXPECT_EQ(Selector().currentPose, c.expected) << c.what;
    }
}

TEST_F(ControlsPoseTest, TheChooserShowsOnlyWhileHeldAndTheChoiceStaysUntilTheNextPress) {
    Start();
    auto* face = Find<PoseButton>()->face.Get();
    EXPECT_FALSE(Selector().IsVisible());
    Down(0, Button());
    EXPECT_TRUE(Selector().IsVisible());
    EXPECT_EQ(face->Alpha(), 0.f) << "the button's own face makes room";
    Move(0, {Button().x, Selector().RunCentre()});
    Up(0, {Button().x, Selector().RunCentre()});
    EXPECT_FALSE(Selector().IsVisible());
    EXPECT_FALSE(Selector().canvasGroup->BlocksRaycasts());
    EXPECT_EQ(face->Alpha(), 1.f);
    EXPECT_EQ(Selector().currentPose, Pose::Run);
    // The pose is already set when the finger lifts, but the button's picture is checked after
    // frames have run.
    StepFrames(2);
    EXPECT_EQ(Find<PoseButton>()->poseImage->GetSprite(), Find<PoseButton>()->runPose);
    Down(0, Button());
    EXPECT_EQ(Selector().currentPose, Pose::Normal) << "a new press starts standing";
    Up(0, Button());
}

TEST_F(ControlsPoseTest, TheControllerRunsAndCrouchesAfterThePose) {
    Start();
    Choose({Selector().RunCentre()});
    StepFrames(2);
    EXPECT_TRUE(Player()->holdingButtonRun);
    Choose({Selector().SitCentre()});
    // Crouching and standing up get half a second, whereas the run flag above is expected after
    // two frames.
    StepSeconds(0.5f);
    EXPECT_FALSE(Player()->holdingButtonRun);
    EXPECT_TRUE(Player()->IsCrouching());
    Choose({});
    StepSeconds(0.5f);
    EXPECT_FALSE(Player()->IsCrouching()) << "standing again";
}

TEST_F(ControlsPoseTest, AimAndPoseOutliveADeathButNotTheScene) {
    Start();
    TapOn<AimButton>();
    Choose({Selector().RunCentre()});
    // Start put the player on the CT side, so wiping out that side kills the player too and takes
    // the controls away.
    WipeOut(Team::CT);
    ASSERT_EQ(PoseSelector::get(), nullptr) << "the spectator's interface has no controls";
    ASSERT_TRUE(StepToNextRound());
    StepSeconds(0.5f);
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(AimButton::get()->aiming);
    EXPECT_EQ(Selector().currentPose, Pose::Run);
    EXPECT_TRUE(Player()->holdingButtonAim);

    // A second load in the same test shows that the kept aim and pose belong to the scene and not
    // to the whole process.
    Start();  // the map loaded again
    EXPECT_FALSE(AimButton::get()->aiming);
    EXPECT_EQ(Selector().currentPose, Pose::Normal);
}

}  // namespace
}  // namespace kestrel::test
