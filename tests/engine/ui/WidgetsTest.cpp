/*
 * Drives buttons, sliders, toggles, input fields and on-screen sticks with pointer, key and text
 * events, then checks their values, callbacks and tints. Each widget is added to an Image, the
 * raycast target through which a press reaches it, at plain pixel coordinates on the canvas from
 * UiTest. Events take effect at once, so a check can follow without stepping a frame; only the
 * destruction of a stick needs one. The input field and the stick have fixtures of their own,
 * which build the widget before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/OnScreenStick.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::UiTest;

namespace {

class Widgets : public UiTest {
protected:
    // By default the button covers (0, 0) to (100, 40), so the taps at (50, 20) hit its centre.
    Button* MakeButton(Vector2 pos = {0, 0}) {
        Image* img = PlaceImage("button", Root(), pos, {100, 40});
        return img->GetGameObject()->AddComponent<Button>();
    }
};

TEST_F(Widgets, ButtonListenersAreAddedAndRemovedAtRunTime) {
    Button* b = MakeButton();
    int first = 0, second = 0;
    auto id = b->onClick.AddListener([&] { ++first; });
    b->onClick.AddListener([&] { ++second; });
    Tap(0, {50, 20});
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(b->onClick.RemoveListener(id));
    Tap(0, {50, 20});
    // Click() notifies the listeners just as a tap does. The second listener has now counted two
    // taps and this call, which makes 3, while the removed one stays at 1.
    b->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
    b->onClick.RemoveAllListeners();
    Tap(0, {50, 20});
    EXPECT_EQ(second, 3);
}

TEST_F(Widgets, ButtonIgnoresTapsWhenNotInteractableOrItsGroupIsNot) {
    Button* b = MakeButton();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->SetInteractable(false);
    Tap(0, {50, 20});
    b->SetInteractable(true);
    // The group sits on the button's own object. The button is interactable again by now, so only
    // the group can block the next tap.
    auto* group = b->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(0, {50, 20});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Tap(0, {50, 20});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ButtonTintFollowsItsState) {
    Button* b = MakeButton();
    Image* img = b->GetComponent<Image>();
    // The press is left open so that the pressed tint can be read before the release.
    events->PointerDown(0, {50, 20});
    EXPECT_EQ(img->Tint(), b->Colors().pressed);
    events->PointerUp(0, {50, 20});
    EXPECT_EQ(img->Tint(), b->Colors().normal);
    b->SetInteractable(false);
    EXPECT_EQ(img->Tint(), b->Colors().disabled);
    EXPECT_EQ(img->GetColor(), Color(1, 1, 1, 1)) << "the game's colour is left alone";
}

TEST_F(Widgets, SliderValueFollowsPressAndDragAlongTheTrack) {
    // The track runs from x = 100 to 300. With a range of 0 to 10, a press at 150 gives 50 / 200 *
    // 10 = 2.5 and a move to 250 gives 7.5.
    Image* track = PlaceImage("slider", Root(), {100, 100}, {200, 20});
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    slider->SetRange(0, 10);
    // The fill starts with no size of its own; the slider lays it out from the value.
    RectTransform* fill = Place("fill", track->GetTransform(), {0, 0}, {0, 0});
    slider->SetFillRect(fill);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    events->PointerDown(0, {150, 110});
    EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
    events->PointerMove(0, {250, 110});
    EXPECT_NEAR(slider->Value(), 7.5f, 1e-4f);
    events->PointerMove(0, {900, 110});  // past the end: clamped
    events->PointerUp(0, {900, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 10.f);
    // The three changes are 2.5, 7.5 and 10. The release at the same point adds none.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_NEAR(fill->WorldRect().width, 200, 1e-3f) << "the fill stretches to the value";

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.f);
    // From the right, x = 150 lies three quarters along the track: 7.5, which rounds to 8 because
    // whole numbers are still on.
    slider->SetDirection(Slider::Direction::RightToLeft);
    events->PointerDown(0, {150, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 8.f);
}

TEST_F(Widgets, ToggleFlipsOnTapAndShowsItsCheckMark) {
    Image* box = PlaceImage("toggle", Root(), {0, 0}, {40, 40});
    auto* toggle = box->GetGameObject()->AddComponent<Toggle>();
    Image* check = PlaceImage("check", box->GetTransform(), {5, 5}, {30, 30});
    toggle->SetCheckMark(check);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The toggle starts off, and attaching the check mark is enough to hide it.
    EXPECT_FALSE(check->Enabled());
    Tap(0, {20, 20});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    // The check mark now lies over the tap point, yet the toggle on its parent still has to flip.
    Tap(0, {20, 20});
    // This turns the toggle back on without a callback, so only the two taps are recorded.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// An input field of 300 x 40 at the origin with a Text child that shows its contents. Its three
// callbacks append to lists, so a test can check what was reported, in which order and how often.
class Field : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Image* bg = PlaceImage("field", Root(), {0, 0}, {300, 40});
        field = bg->GetGameObject()->AddComponent<InputField>();
        text = Place("text", bg->GetTransform(), {0, 0}, {300, 40})->GetGameObject()->AddComponent<Text>();
        // The text covers the whole field, so it must let presses through to the background that
        // carries the InputField.
        text->SetRaycastTarget(false);
        field->SetTextComponent(text);
        field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
        field->onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });
    }
    void Type(const std::string& s) { events->TextInput(s); }
    // The modifiers go in the order shift, control: Key(UiKey::A, false, true) is Ctrl+A, which
    // selects everything.
    void Key(UiKey k, bool shift = false, bool control = false) { events->KeyDown(k, {shift, control}); }

    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> changes, ended, submitted;
};

TEST_F(Field, TypingNeedsFocusAndFillsTheTextComponent) {
    // No field has the focus yet, so the text reaches none.
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    field->ActivateInputField();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(events->TextInputActive());
    Type("héllo");
    EXPECT_EQ(field->GetText(), "héllo");
    EXPECT_EQ(text->GetText(), "héllo");
    // The caret counts characters, not bytes: "héllo" has 5 characters but takes 6 bytes in UTF-8.
    EXPECT_EQ(field->CaretPosition(), 5);
    Key(UiKey::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"héllo"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"héllo"}));
    EXPECT_FALSE(events->TextInputActive());
}

TEST_F(Field, CaretMovesAndBackspaceAndDeleteRemoveAroundIt) {
    field->ActivateInputField();
    Type("abcdef");
    // Two steps back from the end at 6 put the caret at 4, between 'd' and 'e'.
    Key(UiKey::Left);
    Key(UiKey::Left);
    Key(UiKey::Backspace);  // removes 'd'
    EXPECT_EQ(field->GetText(), "abcef");
    Key(UiKey::Delete);  // removes 'e'
    EXPECT_EQ(field->GetText(), "abcf");
    Key(UiKey::Home);
    Type("X");
    Key(UiKey::End);
    Type("Y");
    EXPECT_EQ(field->GetText(), "XabcfY");
    Key(UiKey::Home);
    Key(UiKey::Backspace);  // nothing before the caret
    EXPECT_EQ(field->GetText(), "XabcfY");
}

TEST_F(Field, ShiftSelectsAndTypingReplacesTheSelection) {
    field->ActivateInputField();
    Type("hello world");
    // Five steps with shift take the caret from 11 back to 6 and select "world". The selection
    // start is the lower end, although the caret moved leftwards to reach it.
    Key(UiKey::Left, true);
    Key(UiKey::Left, true);
    Key(UiKey::Left, true);
    Key(UiKey::Left, true);
    Key(UiKey::Left, true);
    EXPECT_EQ(field->SelectionStart(), 6);
    EXPECT_EQ(field->SelectionEnd(), 11);
    Type("there");
    EXPECT_EQ(field->GetText(), "hello there");
    Key(UiKey::A, false, true);
    Key(UiKey::Backspace);
    EXPECT_EQ(field->GetText(), "");
}

TEST_F(Field, CharacterLimitAndIntegerContentAreEnforced) {
    field->SetCharacterLimit(4);
    field->ActivateInputField();
    // One event that is too long is cut to the limit, not refused as a whole.
    Type("abcdefgh");
    EXPECT_EQ(field->GetText(), "abcd");
    Key(UiKey::A, false, true);
    Key(UiKey::Delete);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    // The limit of 4 still holds and counts only accepted characters. Dropping 'a' and '.' leaves
    // "-123", which just fits; cutting first would leave "-1a2" and so "-12".
    Type("-1a2.3");
    EXPECT_EQ(field->GetText(), "-123");
    // Text set from code passes through the same filter as typed text.
    field->SetText("x9");
    EXPECT_EQ(field->GetText(), "9");
}

TEST_F(Field, TapFocusesAndATapElsewhereEndsTheEdit) {
    Tap(0, {100, 20});
    EXPECT_TRUE(field->IsFocused());
    Type("abc");
    // This point lies outside the 300 x 40 field, with no other widget there, so the tap takes the
    // focus away.
    Tap(0, {500, 300});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(submitted.empty());  // only Enter submits
    EXPECT_EQ(changes.back(), "abc");
}

TEST_F(Field, CaretIsDrawnOnlyWhileFocusedAtTheCaretPosition) {
    text->SetColor({0, 0, 0, 1});
    // Glyph quads carry the atlas texture, while the background and the caret have none. A quad is
    // two triangles, or 6 indices, so a command that joins two quads has 12 and counts as 2.
    auto untexturedQuads = [&] {
        int n = 0;
        for (const auto& c : ui->BuildDrawLists()[0].commands) n += c.texture ? 0 : int(c.indexCount / 6);
        return n;
    };
    int background = untexturedQuads();
    field->ActivateInputField();
    Type("ab");
    EXPECT_EQ(untexturedQuads(), background + 1);
    const UiDrawList& list = ui->BuildDrawLists()[0];
    const UiVertex& caretCorner = list.vertices[4];  // second quad: the caret after the background
    const LaidOutGlyph& b = text->Layout().glyphs[1];
    // The caret stands after the second character, so its x is where the 'b' ends. Layout and
    // vertex positions agree because the field sits at the origin and the canvas scale is 1.
    EXPECT_NEAR(caretCorner.position.x, b.x + b.advance, 1e-3f);
    field->DeactivateInputField();
    EXPECT_EQ(untexturedQuads(), background);
}

TEST_F(Field, DragSelectsTheCharactersUnderTheFinger) {
    field->ActivateInputField();
    Type("abcdefghij");
    // Read after typing, so that the glyphs are those of the current text.
    const auto& glyphs = text->Layout().glyphs;
    float x2 = glyphs[2].x + 1, x6 = glyphs[6].x + 1;  // just inside characters 2 and 6
    events->PointerDown(0, {x2, 20});
    events->PointerMove(0, {x6, 20});
    // Half a unit further is still inside character 6, so the selection must not change. Its end
    // is exclusive: characters 2 to 5 are selected.
    events->PointerMove(0, {x6 + 0.5f, 20});
    events->PointerUp(0, {x6 + 0.5f, 20});
    EXPECT_EQ(field->SelectionStart(), 2);
    EXPECT_EQ(field->SelectionEnd(), 6);
}

// A stick of 100 x 100 at the origin, so its centre is (50, 50) and its radius 50. The dead zone
// is off, which makes the value the plain ratio of offset to radius.
class Stick : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Image* bg = PlaceImage("stick", Root(), {0, 0}, {100, 100});
        stick = bg->GetGameObject()->AddComponent<OnScreenStick>();
        stick->SetDeadZone(0);
    }
    OnScreenStick* stick = nullptr;
};

TEST_F(Stick, ValueIsTheOffsetOverTheRadiusClampedToTheUnitCircle) {
    // (75 - 50) / 50 = 0.5.
    events->PointerDown(0, {75, 50});
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.f, 1e-4f);
    events->PointerMove(0, {50, 300});  // far outside, the finger still steers
    EXPECT_NEAR(stick->Vertical(), 1.f, 1e-4f);
    // The offset is (2, 2) radii, about 2.83 long. Clamping shortens it to length 1 and keeps the
    // direction, so both axes read about 0.707.
    events->PointerMove(0, {150, 150});
    EXPECT_NEAR(glm::length(stick->Value()), 1.f, 1e-4f);
    EXPECT_NEAR(stick->Horizontal(), stick->Vertical(), 1e-4f);
    events->PointerUp(0, {150, 150});
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
}

TEST_F(Stick, DeadZoneSwallowsSmallDeflections) {
    stick->SetDeadZone(0.2f);
    events->PointerDown(0, {55, 50});  // 0.1 of the radius
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
    // Past the dead zone the remaining travel is stretched to the full range, so the rim still
    // gives 1: (1 - 0.2) / 0.8.
    events->PointerMove(0, {100, 50});
    EXPECT_NEAR(stick->Horizontal(), 1.f, 1e-4f);
    events->PointerMove(0, {80, 50});  // 0.6: (0.6 - 0.2) / 0.8
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

TEST_F(Stick, ASecondFingerDoesNotTakeOverAndDestroyingTheStickIsSafe) {
    events->PointerDown(0, {75, 50});
    // If this finger took over, the value would turn to -0.5. Its release must not let go of the
    // stick either, since finger 0 still holds it.
    events->PointerDown(1, {25, 50});
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    events->PointerUp(1, {25, 50});
    EXPECT_TRUE(stick->IsHeld());
    Destroy(stick);
    // The frame lets the destruction go through while finger 0 is still down. The move and release
    // after it have no stick to reach, and the test passes if they do no harm.
    StepFrames(1);
    events->PointerMove(0, {90, 50});
    events->PointerUp(0, {90, 50});
}

}  // namespace
