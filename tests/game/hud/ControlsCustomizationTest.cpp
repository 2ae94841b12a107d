/*
 * Checks how a player's own control layout is stored, kept on the screen, used in a match and
 * edited. The data tests write preferences and read them back through the customization data; the
 * clamp test works on plain geometry without a scene. The editor tests load the customization
 * scene, drag and tap by object name, and follow the state manager from the main state through
 * button setup to a confirmation. Edits live in the scene until the apply question is answered
 * with yes, so the tests compare the shown control with the stored value. Preferences must be
 * saved before the editor or the match starts, because the layout is expected to be there from the
 * start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/controls/buttons/FlipWeaponButton.h"
#include "game/hud/controls/buttons/JumpButton.h"
#include "game/hud/controls/buttons/ReloadButton.h"
#include "game/hud/customization/ControlsCustomizationData.h"
#include "game/hud/customization/ControlsCustomizationStateManager.h"
#include "game/match/LoadingManager.h"
#include "game/profile/PrefsManager.h"
#include "tests/game/hud/ControlsSceneTest.h"

namespace kestrel::test {
namespace {

using engine::GameObject;
using engine::Vector2;
using Data = ControlsCustomizationData;
using State = ControlsCustomizationState;

// Compares positions that went through pixel and canvas unit conversion, where exact equality
// could fail by rounding. Each axis may differ by less than 0.01, and a NaN on either axis is
// never near.
bool Near(Vector2 a, Vector2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

class ControlsCustomizationTest : public ControlsSceneTest {
protected:
    void SetUp() override {
        ControlsSceneTest::SetUp();
        // The stack is reached through a static call, so scenes pushed by an earlier test could
        // otherwise still be on it and change where leaving the editor leads.
        LoadingManager::ScenesStack().clear();
    }

    // The editor as the settings screen opens it, on a screen of `width` x `height` pixels.
    void OpenEditor(int width = 1334, int height = 750) {
        engine::UiSystem::Get().SetScreenSize(width, height);
        // The screen helper keeps the measures it has read. They are dropped after the new size is
        // set and before the scene loads, so the editor measures this screen.
        ScreenHelper::Forget();
        engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(Map::ControlsCustomization));
        // Waits out the fade and a little more, so that taps meet the finished editor.
        StepSeconds(LoadingManager::kFadeOut + 0.2f);
    }
    bool InEditor() const {
        return engine->ActiveScene()->BuildIndex() == MapsManager::GetSceneIndexOfMap(Map::ControlsCustomization);
    }
    GameObject* Named(const std::string& name) const {
        // Walks rect transforms, so an object without one is not found. If several objects share
        // the name, the first one met is returned.
        for (auto* rect : engine->FindObjectsOfType<engine::RectTransform>(false))
            if (rect->GetGameObject()->Name() == name) return rect->GetGameObject();
        return nullptr;
    }
    engine::RectTransform* RectOf(Control control) const {
        // Relies on the scene naming each control's object exactly as ControlName spells it; a
        // control without such an object gives null.
        GameObject* go = Named(std::string(ControlName(control)));
        return go ? go->GetComponent<engine::RectTransform>() : nullptr;
    }
    void Tap(const std::string& name) {
        GameObject* go = Named(name);
        // A fatal assertion leaves only this helper. The calling test goes on, but the null object
        // is not used here.
        ASSERT_NE(go, nullptr) << name;
        TapAt(go->GetComponent<engine::RectTransform>()->WorldRect().Center());
    }
    // Drags `control` by `pixels` with one finger.
    void Drag(Control control, Vector2 pixels) {
        // The start is taken once, before the press, because the control moves under the finger.
        // Positions are screen pixels, and the control has to exist since the rect is not checked.
        const Vector2 from = RectOf(control)->WorldRect().Center();
        Down(0, from);
        Move(0, from + pixels);
        Up(0, from + pixels);
    }
    // The text of `name` inside the panel `panel`.
    std::string TextIn(const std::string& panel, const std::string& name) const {
        GameObject* go = Named(panel);
        // Looks inside the panel because "Title" is used in both the button editor and the
        // confirmation panel. A missing panel, child or text gives an empty string.
        go = go ? Util::GetChildWithName(go, name) : nullptr;
        auto* text = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    std::string TextOf(const std::string& name) const {
        GameObject* go = Named(name);
        auto* text = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    // Moves Jump by 60 x 30 canvas units in the editor (the screen has 2 pixels a unit).
    Vector2 MoveJump() {
        // Read before the drag, so the result is the place the control should reach, not the one
        // it did. The drag of (-120, 60) pixels is (-60, 30) units at two pixels a unit, which
        // holds for the default editor size.
        const Vector2 before = RectOf(Control::Jump)->AnchoredPosition();
        Drag(Control::Jump, {-120, 60});
        return before + Vector2(-60, 30);
    }
    float Alpha(Control control) const {
        return RectOf(control)->GetGameObject()->GetComponent<engine::CanvasGroup>()->Alpha();
    }
};

TEST_F(ControlsCustomizationTest, StoredValuesReadBackAndUnusableOnesReadAsTheDefault) {
    // Nothing has been written yet, so these reads show the fallback for missing keys.
    EXPECT_EQ(Data::GetControlPos(Control::Reload), ControlLayout::GetDefaultPos(Control::Reload));
    EXPECT_EQ(Data::GetControlOpacity(Control::Reload), 1.f);
    EXPECT_EQ(Data::GetControlSize(Control::Reload), 1.f);
    EXPECT_EQ(Data::PosKey(Control::FireLeft, 'x'), "pref_control_pos_FireLeft_x");
    EXPECT_EQ(Data::OpacityKey(Control::FireLeft), "pref_control_opacity_FireLeft");
    EXPECT_EQ(Data::SizeKey(Control::FireLeft), "pref_control_size_FireLeft");

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The place and the looks are judged apart: with zero opacity and size the stored place still
    // counts, while one NaN axis discards the whole place, its good axis included, and leaves
    // opacity and size alone.
    struct Case {
        const char* what;
        float x, y, opacity, size;
        bool placeUsable, looksUsable;
    } cases[] = {
        {"in range", -40, 120, 0.5f, 1.3f, true, true},
        {"not finite", inf, nan, nan, -inf, false, false},
        {"off every canvas", -5000, 900, 1.5f, 3.f, false, false},
        {"zero opacity and size", -40, 120, 0.f, 0.f, true, false},
        {"one broken axis", 30, nan, 1, 1, false, true},
    };
    for (const Case& c : cases) {
        auto& store = PrefsManager::Store();
        // Writes the raw keys instead of using the save functions, so that unusable numbers are
        // sure to be in the store when they are read.
        store.SetFloat(Data::PosKey(Control::Jump, 'x'), c.x);
        store.SetFloat(Data::PosKey(Control::Jump, 'y'), c.y);
        store.SetFloat(Data::OpacityKey(Control::Jump), c.opacity);
        store.SetFloat(Data::SizeKey(Control::Jump), c.size);
        EXPECT_EQ(Data::GetControlPos(Control::Jump),
                  c.placeUsable ? Vector2(c.x, c.y) : Data::GetDefaultPos(Control::Jump))
            << c.what;
        EXPECT_EQ(Data::GetControlOpacity(Control::Jump), c.looksUsable ? c.opacity : 1.f) << c.what;
        EXPECT_EQ(Data::GetControlSize(Control::Jump), c.looksUsable ? c.size : 1.f) << c.what;
    }
    // A value of another type does not parse.
    PrefsManager::Store().SetString(Data::SizeKey(Control::Aim), "big");
    // Only the y axis is spoiled here and x was never written; the place still falls back as a
    // whole.
    PrefsManager::Store().SetString(Data::PosKey(Control::Aim, 'y'), "up");
    EXPECT_EQ(Data::GetControlSize(Control::Aim), 1.f);
    EXPECT_EQ(Data::GetControlPos(Control::Aim), Data::GetDefaultPos(Control::Aim));
    // The count is one past the last control, the first value that has to be refused.
    EXPECT_THROW(Data::GetDefaultPos(static_cast<Control>(kControlCount)), std::out_of_range);
}

TEST_F(ControlsCustomizationTest, APlaceOffTheScreenIsKeptOnItAtEveryShape) {
    // Each place is an offset from the control's own anchor, so the same numbers land elsewhere on
    // another screen shape. An offset that fits a wide canvas can leave a narrow one.
    struct Case {
        Control control;
        Vector2 position;
        float size;
    } cases[] = {
        {Control::FireRight, {-760, 180}, 1},  // saved on a 21:9 phone at its left edge
        {Control::Reload, {-13, -420}, 1},     // saved on a 4:3 phone near the bottom
        {Control::Jump, {40, 94}, 1},          // dragged past the right edge
        {Control::Move, {-50, -50}, 1.5f},     // past the lower-left corner, enlarged
        {Control::PickUpWeapon, {400, 330}, 1.5f},
    };
    for (float aspect : {4.f / 3, 16.f / 9, 19.5f / 9, 21.f / 9}) {
        // Runs all the places on canvases from 4:3 to 21:9, since a clamp that works for one width
        // may fail for another.
        const Vector2 canvas = ControlLayout::CanvasAt(aspect);
        for (const Case& c : cases) {
            // The size goes into the clamp because an enlarged control needs more room: at 1.5 it
            // covers half as much again on each axis and has to stop further from the edge.
            const Vector2 kept = ControlLayout::Clamp(c.control, c.position, c.size, canvas);
            const engine::Rect r = ControlLayout::RectOn(c.control, kept, c.size, canvas);
            // The small margin absorbs float rounding when a control lies exactly on an edge.
            EXPECT_TRUE(r.xMin() >= -0.01f && r.yMin() >= -0.01f && r.xMax() <= canvas.x + 0.01f &&
                        r.yMax() <= canvas.y + 0.01f)
                << ControlName(c.control) << " at " << aspect;
        }
        // A place already on the screen stays where it is.
        const Vector2 inside = ControlLayout::GetDefaultPos(Control::Aim);
        // Compared exactly: clamping must not nudge a place that already fits, or layouts would
        // drift each time they are applied.
        EXPECT_EQ(ControlLayout::Clamp(Control::Aim, inside, 1, canvas), inside) << aspect;
    }
}

TEST_F(ControlsCustomizationTest, AMatchStartsWithTheSavedLayoutKeptOnTheScreen) {
    // Saved before Start, so that the interface finds these values when it is built.
    Data::SaveControlPos(Control::Jump, {-120, 140});
    Data::SaveControlSize(Control::Jump, 1.25f);
    Data::SaveControlOpacity(Control::Jump, 0.4f);
    Data::SaveControlPos(Control::Reload, {-700, -13});  // from a wider phone than this one
    Data::SaveControlOpacity(Control::FlipWeapon, 0.5f);
    Start();
    StepFrames(3);
    engine::RectTransform* jump = Find<JumpButton>()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(jump->AnchoredPosition(), Vector2(-120, 140));
    EXPECT_FLOAT_EQ(jump->GetTransform()->LocalScale().x, 1.25f);
    EXPECT_FLOAT_EQ(jump->GetGameObject()->GetComponent<engine::CanvasGroup>()->Alpha(), 0.4f);
    const engine::Rect reload = Find<ReloadButton>()->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(reload.xMin(), -0.01f) << "kept on the screen";
    // Only the axis that left the screen is corrected; the stored y of -13 has to survive although
    // x was pulled in.
    EXPECT_FLOAT_EQ(Find<ReloadButton>()->GetComponent<engine::RectTransform>()->AnchoredPosition().y, -13);
    // A control that dims itself (one weapon only) dims from the player's opacity.
    EXPECT_FLOAT_EQ(Find<FlipWeaponButton>()->GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f * 0.6f);
    // A faded control still takes taps.
    EXPECT_TRUE(jump->GetGameObject()->GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
}

TEST_F(ControlsCustomizationTest, ADraggedAndFadedControlIsSavedOnApply) {
    OpenEditor();
    ASSERT_TRUE(InEditor());
    EXPECT_TRUE(ControlsCustomizationStateManager::NowIs(State::Main));
    EXPECT_EQ(Find<JumpButton>(), nullptr) << "no game behaviour in the editor";
    // The object may go by either name, so the check takes whichever is there.
    EXPECT_NE(Named("PlantDefuse") ? Named("PlantDefuse") : Named("BombButton"), nullptr);
    const Vector2 moved = MoveJump();
    EXPECT_TRUE(Near(RectOf(Control::Jump)->AnchoredPosition(), moved));
    // Dragging also selects the control, which is why the button panel is open without a separate
    // tap.
    EXPECT_TRUE(ControlsCustomizationStateManager::NowIs(State::SetupButton));
    EXPECT_EQ(TextIn("ButtonEditorLayout", "Title"), "Jump");
    Named("OpacitySlider")->GetComponent<engine::Slider>()->SetValue(0.5f);
    Named("SizeSlider")->GetComponent<engine::Slider>()->SetValue(1.2f);
    // The sliders act on the shown control at once, although nothing is stored until the
    // confirmation.
    EXPECT_FLOAT_EQ(Alpha(Control::Jump), 0.5f);
    EXPECT_FLOAT_EQ(RectOf(Control::Jump)->GetTransform()->LocalScale().x, 1.2f);
    EXPECT_FALSE(PrefsManager::Store().HasKey(Data::PosKey(Control::Jump, 'x'))) << "nothing saved yet";

    Tap("ApplyButton");
    EXPECT_TRUE(ControlsCustomizationStateManager::NowIs(State::ConfirmApply));
    // Lets the question fade in before its texts are read and its button is tapped.
    StepSeconds(0.4f);
    EXPECT_EQ(TextIn("ConfirmLayout", "Title"), "Apply changes?");
    EXPECT_EQ(TextOf("ConfirmYesButton"), "Apply");
    EXPECT_EQ(TextOf("ConfirmNoButton"), "Cancel");
    Tap("ConfirmYesButton");
    // Compares the store with what the editor shows, not with the expected drag target, so it
    // tests the saving alone.
    EXPECT_TRUE(Near(Data::GetControlPos(Control::Jump), RectOf(Control::Jump)->AnchoredPosition()));
    EXPECT_FLOAT_EQ(Data::GetControlOpacity(Control::Jump), 0.5f);
    EXPECT_FLOAT_EQ(Data::GetControlSize(Control::Jump), 1.2f);
    // Every control writes both axes, also those left where they were.
    EXPECT_EQ(Data::GetControlPos(Control::Aim), Data::GetDefaultPos(Control::Aim));
    // The comparison above would also pass with nothing stored, because the default is the
    // fallback. The key proves that the untouched control was written.
    EXPECT_TRUE(PrefsManager::Store().HasKey(Data::PosKey(Control::Aim, 'y')));
    // Leaves time for the change of scene, which does not happen at once.
    StepSeconds(2.5f);
    EXPECT_EQ(engine->ActiveScene()->BuildIndex(), 0) << "back to the menu";
}

TEST_F(ControlsCustomizationTest, ResetShowsTheDefaultsWithoutSavingThem) {
    Data::SaveControlPos(Control::Jump, {-200, 150});
    OpenEditor();
    // The editor must open on the stored place; otherwise the later return to the default would
    // prove nothing.
    EXPECT_EQ(RectOf(Control::Jump)->AnchoredPosition(), Vector2(-200, 150)) << "the saved layout";
    MoveJump();
    Tap("ResetButton");
    StepSeconds(0.4f);
    EXPECT_EQ(TextIn("ConfirmLayout", "Title"), "Reset changes?");
    EXPECT_EQ(TextOf("ConfirmYesButton"), "Reset");
    EXPECT_EQ(TextOf("ConfirmNoButton"), "No");
    Tap("ConfirmYesButton");
    EXPECT_TRUE(ControlsCustomizationStateManager::NowIs(State::Main));
    // Reset goes to the built-in default, past both the unsaved drag and the stored (-200, 150).
    EXPECT_EQ(RectOf(Control::Jump)->AnchoredPosition(), Data::GetDefaultPos(Control::Jump));
    EXPECT_FLOAT_EQ(Alpha(Control::Jump), 1.f);
    // The store still holds the old place while the screen shows the default, so leaving now
    // without applying would keep the old layout.
    EXPECT_EQ(Data::GetControlPos(Control::Jump), Vector2(-200, 150)) << "stored only on apply";
    EXPECT_TRUE(InEditor());
    // "No" on the apply question keeps editing.
    Tap("ApplyButton");
    // Tapped with no time stepped since the question opened, so it is closed while still fading
    // in. The alpha check after 0.4 seconds shows that the unfinished fade does not bring it back.
    Tap("ConfirmNoButton");
    EXPECT_TRUE(ControlsCustomizationStateManager::NowIs(State::Main));
    EXPECT_TRUE(InEditor());
    StepSeconds(0.4f);
    EXPECT_EQ(Named("ConfirmLayout")->GetComponent<engine::CanvasGroup>()->Alpha(), 0.f)
        << "a question closed while fading in stays closed";
}

TEST_F(ControlsCustomizationTest, LeavingWithoutApplyingKeepsTheStoredLayout) {
    Data::SaveControlPos(Control::Jump, {-200, 150});
    OpenEditor();
    MoveJump();
    Tap("CloseButton");
    // Closing with a change pending asks first. The title is the same as on apply, but the state
    // differs, and so does the meaning of no: here it leaves the editor.
    EXPECT_TRUE(ControlsCustomizationStateManager::NowIs(State::ConfirmExit));
    StepSeconds(0.4f);
    EXPECT_EQ(TextIn("ConfirmLayout", "Title"), "Apply changes?");
    EXPECT_EQ(TextOf("ConfirmYesButton"), "Apply");
    EXPECT_EQ(TextOf("ConfirmNoButton"), "No");
    Tap("ConfirmNoButton");
    StepSeconds(2.5f);
    EXPECT_EQ(engine->ActiveScene()->BuildIndex(), 0);
    EXPECT_EQ(Data::GetControlPos(Control::Jump), Vector2(-200, 150));
    // A control that was never touched has no key either, so nothing at all was written on the way
    // out.
    EXPECT_FALSE(PrefsManager::Store().HasKey(Data::PosKey(Control::Aim, 'x')));
}

TEST_F(ControlsCustomizationTest, AControlDraggedOffTheScreenStaysOnIt) {
    // This is a 4:3 screen, narrower in shape than the default one.
    OpenEditor(1440, 1080);
    // Reload hangs from the right side, so 400 pixels further right would carry it past the edge.
    Drag(Control::Reload, {400, 0});
    const Vector2 canvas = engine::Canvas::First()->Size();
    const engine::Rect r = RectOf(Control::Reload)->WorldRect();
    // The world rect is in pixels and the canvas size in units, so the edge is divided by the
    // scale factor before they are compared.
    EXPECT_LE(r.xMax() / engine::Canvas::First()->ScaleFactor(), canvas.x + 0.01f);
    // Tapping empty ground drops the selection and returns to the main state.
    Tap("Background");
    EXPECT_TRUE(ControlsCustomizationStateManager::NowIs(State::Main));
}

}  // namespace
}  // namespace kestrel::test
