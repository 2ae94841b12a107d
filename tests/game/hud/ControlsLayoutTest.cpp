/*
 * Builds the touch controls on a bare canvas, without a match, and checks where they stand and
 * which set is chosen. The fixture makes the canvas and its holder on first use, and Built fills
 * the holder and returns the controls' root. Other tests read the layout table directly, wake a
 * creator with controls to switch off, or check the cached screen measures.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/OnScreenStick.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/controls/JoysticksCreator.h"
#include "game/hud/controls/buttons/JumpButton.h"
#include "game/profile/PrefsManager.h"
#include "tests/game/hud/ControlsSceneTest.h"

namespace kestrel::test {
namespace {

using engine::GameObject;
using engine::Vector2;

class ControlsLayoutTest : public ControlsSceneTest {
protected:
    void SetUp() override {
        ControlsSceneTest::SetUp();
        // One test calls TearDown and SetUp again on the same fixture object, so the pointer would
        // otherwise still name an object of the old scene.
        holder = nullptr;
    }
    // A canvas with a holder for the controls, as a map scene has.
    GameObject& Holder() {
        if (!holder) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            holder = GameObject::Create("ui", canvas->GetTransform());
            auto* rect = holder->AddComponent<engine::RectTransform>();
            // Anchors in opposite corners with no size delta make the holder fill the canvas, so
            // controls anchored to its corners sit in the corners of the screen.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
        }
        return *holder;
    }
    GameObject* Built() {
        BuildTouchControls(Holder());
        // Gives null when the builder made no such child, which the first test asserts against.
        return Util::GetChildWithName(&Holder(), "Joysticks");
    }
    GameObject* holder = nullptr;
};

TEST_F(ControlsLayoutTest, EveryControlStartsOnItsDefaultPlaceInsideTheScreen) {
    GameObject* controls = Built();
    ASSERT_NE(controls, nullptr);
    const engine::Rect screen{0, 0, float(kScreenWidth), float(kScreenHeight)};
    // Counts the controls found, because the loop skips missing ones and would pass even if none
    // had been built.
    int placed = 0;
    for (int i = 0; i < kControlCount; ++i) {
        const Control control = static_cast<Control>(i);
        const std::string name(ControlName(control));
        GameObject* go = Util::GetChildWithName(controls, name);
        if (!go) continue;  // plant, defuse and shop belong to other panels
        ++placed;
        auto* rect = go->GetComponent<engine::RectTransform>();
        // The place must match exactly, while the rect check that follows also takes the control's
        // size into account.
        EXPECT_EQ(rect->AnchoredPosition(), ControlLayout::GetDefaultPos(control)) << name;
        const engine::Rect r = rect->WorldRect();
        EXPECT_TRUE(r.xMin() >= screen.xMin() && r.yMin() >= screen.yMin() && r.xMax() <= screen.xMax() &&
                    r.yMax() <= screen.yMax())
            << name << " reaches out of the screen";
    }
    EXPECT_EQ(placed, kControlCount - 2) << "every control but plant/defuse and the shop";
}

TEST_F(ControlsLayoutTest, TheDefaultPlacesFollowTheirCorners) {
    // A position is an offset from the anchor, where (0, 0) is the lower left and (1, 1) the upper
    // right. FireRight at (-180, 180) from (1, 0) is thus 180 units left of and above the lower
    // right corner, and PickUpWeapon and Shop mirror each other 41 units either side of the
    // middle.
    struct Case {
        Control control;
        Vector2 position, anchor;
        const char* name;
    } cases[] = {
        {Control::Move, {0, 40}, {0, 0}, "Move"},
        {Control::FireRight, {-180, 180}, {1, 0}, "FireRight"},
        {Control::Reload, {-13, -110}, {1, 1}, "Reload"},
        {Control::Pose, {212, 112}, {0, 0}, "Pose"},
        {Control::PickUpWeapon, {41, 60}, {0.5f, 0}, "PickUpWeapon"},
        {Control::Shop, {-41, 60}, {0.5f, 0}, "Shop"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlLayout::GetDefaultPos(c.control), c.position) << c.name;
        EXPECT_EQ(ControlLayout::Of(c.control).anchor, c.anchor) << c.name;
        EXPECT_EQ(ControlName(c.control), c.name);
    }
    // Tries one value past the end and one below zero, so the lookups must check both ends of the
    // range.
    EXPECT_THROW(ControlLayout::Of(static_cast<Control>(kControlCount)), std::out_of_range);
    EXPECT_THROW(ControlName(static_cast<Control>(-1)), std::out_of_range);
}

TEST_F(ControlsLayoutTest, TheSettingChoosesTheControlSet) {
    // The null case stands for a player who never opened the setting, who gets the same set as a
    // stored "1".
    struct Case {
        const char* stored;  // none: never written
        const char* set;
    } cases[] = {{nullptr, "nonButtonJoysticks"}, {"1", "nonButtonJoysticks"}, {"0", "buttonJoysticks"}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Saved after SetUp and before the controls are built, because the choice is made while
        // building.
        if (c.stored) PrefsManager::SaveSettingNonButtonJoystick(std::string(c.stored) == "1");
        GameObject* controls = Built();
        // Exactly one child means that the other set was not built beside it, where both would
        // take touches.
        ASSERT_EQ(controls->GetTransform()->ChildCount(), 1);
        EXPECT_EQ(controls->GetTransform()->Children()[0]->GetGameObject()->Name(), c.set);
        EXPECT_NE(controls->GetComponentInChildren<engine::OnScreenStick>(), nullptr) << c.set;
    }
}

TEST_F(ControlsLayoutTest, NamedComponentsSwitchOffTheirControls) {
    GameObject* controls = GameObject::Create("Joysticks", Holder().GetTransform());
    controls->AddComponent<engine::RectTransform>();
    {
        engine::Engine::AwakeBatch batch;  // fields are set before the creator wakes, as in a template
        auto* creator = controls->AddComponent<JoysticksCreator>();
        creator->joysticksWithoutButtons = kControlsWithoutButtons;
        creator->joysticksHolder.Reset(controls->GetTransform());
        // The second name matches nothing and has to be passed over without stopping the first
        // from working.
        creator->componentsToDisable = {"JumpButton", "NoSuchComponent"};
    }
    // Asks for inactive objects as well, since the jump button is expected to be switched off and
    // would otherwise not be found.
    JumpButton* jump = controls->GetComponentInChildren<JumpButton>(true);
    ASSERT_NE(jump, nullptr);
    EXPECT_FALSE(jump->GetGameObject()->ActiveSelf());
    // A control that was not named stays on.
    EXPECT_TRUE(Util::GetChildWithName(controls, "Aim")->ActiveSelf());
}

TEST_F(ControlsLayoutTest, TheScreenHelperReadsTheFirstCanvasOnceAndAgainAfterAResize) {
    // The helper measures the first canvas, so one has to exist before it is asked.
    Holder();
    EXPECT_FLOAT_EQ(ScreenHelper::GetScreenWidth(), kScreenWidth);
    EXPECT_FLOAT_EQ(ScreenHelper::GetScreenHeight(), kScreenHeight);
    EXPECT_FLOAT_EQ(ScreenHelper::GetScreenUnitInPx(), 1.f);
    engine::UiSystem::Get().SetScreenSize(2 * kScreenWidth, 2 * kScreenHeight);
    // Forget is not called here: the helper has to notice the new size by itself. Twice the pixels
    // over the same canvas width makes two pixels a unit.
    EXPECT_FLOAT_EQ(ScreenHelper::GetScreenUnitInPx(), 2.f);
    EXPECT_FLOAT_EQ(ScreenHelper::GetScreenWidth(), kScreenWidth) << "the same canvas in larger pixels";
}

}  // namespace
}  // namespace kestrel::test
