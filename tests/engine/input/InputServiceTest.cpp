/*
 * Drives InputService with made-up input and checks the actions, pointers and text entry requests
 * that result. Input enters by injection under an action's name, as an event handed over directly,
 * or from a scripted source that is read when a frame starts. The tests read the actions
 * themselves or a log of their phase callbacks, and look up pointers in the shared EventSystem.
 * Some step frames on purpose, because Look falls back to zero only as frames pass.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/input/InputEventSource.h"
#include "engine/input/InputService.h"
#include "engine/input/Key.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using namespace engine;

// Turns phase callbacks into lines of text, so that one comparison covers both their order and
// their values. The callbacks capture this, so a log must not move or go away while a watched
// action can still fire.
struct PhaseLog {
    std::vector<std::string> entries;
    void Watch(InputAction& a) {
        a.OnStarted([this](const InputAction::CallbackContext& c) { Add("started", c); });
        a.OnPerformed([this](const InputAction::CallbackContext& c) { Add("performed", c); });
        a.OnCanceled([this](const InputAction::CallbackContext& c) { Add("canceled", c); });
    }
    void Add(const char* phase, const InputAction::CallbackContext& c) {
        std::string e = c.action.Name() + " " + phase;
        if (c.action.Type() == InputActionType::Vector2) {
            // Values are logged as rounded hundredths, which keeps float noise out of the strings:
            // 0.7071 would read 71.
            Vector2 v = c.ReadVector2();
            e += " " + std::to_string(int(std::lround(v.x * 100))) + "," +
                 std::to_string(int(std::lround(v.y * 100)));
        }
        entries.push_back(e);
    }
};

InputEvent KeyEvent(int key, bool down) {
    return {.type = down ? InputEventType::KeyDown : InputEventType::KeyUp, .key = key};
}

InputEvent MouseButton(float x, float y, bool down, int button = InputEvent::kLeftButton) {
    return {.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp, .x = x, .y = y,
            .button = button};
}

// x and y are fractions of the window, unlike the pixels that MouseButton takes. The id may be any
// number the device chooses; the service maps it to a small pointer id.
InputEvent Finger(InputEventType type, long long id, float x, float y) {
    return {.type = type, .x = x, .y = y, .finger = id};
}

// A window's event queue as a test writes it.
struct ScriptedEvents final : InputEventSource {
    std::deque<InputEvent> pending;
    std::vector<bool> textInput;
    bool PollEvent(InputEvent& event) override {
        // False means the queue is drained and leaves event untouched.
        if (pending.empty()) return false;
        event = pending.front();
        pending.pop_front();
        return true;
    }
    // Keeps each call in order, so a test can see how often text entry was switched as well as its
    // last state.
    void SetTextInput(bool active) override { textInput.push_back(active); }
};

class InputServiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pointer positions expected further down are worked out from this size of 400 by 200.
        Screen::SetSize(400, 200);
        Canvas::SetScreenSize(400, 200);
        EventSystem::Get();
        // This service gets no event source, so its input comes only from what a test injects or
        // passes to HandleEvent.
        input = engine->AddService(std::make_unique<InputService>());
    }
    InputService* input = nullptr;
};

TEST_F(InputServiceTest, EveryActionTheCharacterUsesExists) {
    for (const char* name : {"Fire", "Aim", "Reload", "Inspect", "Grenade", "Knife", "NextWeapon", "Jump",
                             "Run", "Crouch", "Buy", "LockCursor", "Move", "Look", "Interact", "PickUp", "Chat", "Pause"})
        EXPECT_NE(input->Action(name), nullptr) << name;
    EXPECT_EQ(input->Action("Dance"), nullptr);
    input->InjectButton("Dance", true);  // unknown names are ignored
}

TEST_F(InputServiceTest, ButtonsAndVectorsGoThroughTheirPhases) {
    PhaseLog log;
    log.Watch(*input->Action("Fire"));
    log.Watch(*input->Action("Move"));
    input->InjectButton("Fire", true);
    input->InjectButton("Fire", true);  // held: nothing new
    input->InjectButton("Fire", false);
    input->InjectVector2("Move", {0, 1});
    // The vector changes without passing through zero, so the action performs again but does not
    // start again. Only the zero that follows cancels it.
    input->InjectVector2("Move", {1, 0});
    input->InjectVector2("Move", {0, 0});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Fire started", "Fire performed", "Fire canceled",
                                                     "Move started 0,100", "Move performed 0,100",
                                                     "Move performed 100,0", "Move canceled 0,0"}));
}

TEST_F(InputServiceTest, InjectedLookLastsForTheFrameItWasMadeFor) {
    input->InjectVector2("Look", {12, -3});
    StepFrames(1);
    EXPECT_EQ(input->Action("Look")->ReadVector2(), Vector2(12, -3)) << "a pilot's look reaches the character";
    StepFrames(1);
    EXPECT_EQ(input->Action("Look")->ReadVector2(), Vector2(0, 0)) << "then it rests, as the mouse does";
}

TEST_F(InputServiceTest, DefaultKeysDriveTheirActions) {
    struct Case {
        int key;
        const char* action;
    } cases[] = {
        {Key::R, "Reload"}, {Key::F, "Inspect"},  {Key::G, "Grenade"},
        {Key::V, "Knife"},  {Key::Space, "Jump"}, {Key::LeftShift, "Run"},
        {Key::C, "Crouch"}, {Key::B, "Buy"},      {Key::Escape, "Pause"},
        {Key::E, "Interact"}, {Key::X, "PickUp"}, {Key::T, "Chat"}, {Key::LeftAlt, "LockCursor"}};
    // Each key is released before the next is pressed, so a binding that stayed down would show up
    // and no held key can influence a later case.
    for (const Case& c : cases) {
        input->HandleEvent(KeyEvent(c.key, true));
        EXPECT_TRUE(input->Action(c.action)->IsPressed()) << c.action;
        input->HandleEvent(KeyEvent(c.key, false));
        EXPECT_FALSE(input->Action(c.action)->IsPressed()) << c.action;
    }
    input->HandleEvent(MouseButton(5, 5, true, InputEvent::kRightButton));
    EXPECT_TRUE(input->Action("Aim")->IsPressed());
    // NextWeapon is a vector action, so the key shows up as a step of 1 on y rather than as a
    // pressed state.
    input->HandleEvent(KeyEvent(Key::Q, true));
    EXPECT_EQ(input->Action("NextWeapon")->ReadVector2(), Vector2(0, 1));
}

TEST_F(InputServiceTest, WasdMakesAUnitMoveVector) {
    input->HandleEvent(KeyEvent(Key::W, true));
    EXPECT_EQ(input->Action("Move")->ReadVector2(), Vector2(0, 1));
    // Up and right add to (1, 1), of length 1.414. Scaling that to length 1 gives 0.7071 on each
    // axis, so a diagonal is no faster than a straight line.
    input->HandleEvent(KeyEvent(Key::D, true));
    Vector2 v = input->Action("Move")->ReadVector2();
    EXPECT_NEAR(v.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(v.y, 0.7071f, 1e-3f);
    // Letting go of W first leaves only D and A, which makes x 1 - 1 = 0 and y 0.
    input->HandleEvent(KeyEvent(Key::W, false));
    input->HandleEvent(KeyEvent(Key::A, true));
    EXPECT_EQ(input->Action("Move")->ReadVector2(), Vector2(0, 0)) << "left and right cancel out";
}

TEST_F(InputServiceTest, LockedMouseLooksAndNeverPointsAtTheUi) {
    PhaseLog log;
    log.Watch(*input->Action("Look"));
    input->SetCursorLocked(true);
    // Look turns y over, because window y runs down: a motion of (3, 2) becomes (3, -2), logged as
    // 300,-200.
    InputEvent motion{.type = InputEventType::MouseMotion, .dx = 3, .dy = 2};
    input->HandleEvent(motion);
    input->HandleEvent(motion);  // the same delta again still performs
    input->HandleEvent(MouseButton(10, 10, true));
    EXPECT_TRUE(input->Action("Fire")->IsPressed()) << "bindings keep working while locked";
    // The same click that fired must not have created a mouse pointer.
    EXPECT_EQ(EventSystem::Get().Pointer(EventSystem::kMousePointerId), nullptr);
    StepFrames(2);  // the frame those events belong to, then one without motion: Look rests
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Look started 300,-200", "Look performed 300,-200",
                                                     "Look performed 300,-200", "Look canceled 0,0"}));
}

TEST_F(InputServiceTest, MouseIsAPointerUntilATouchScreenIsUsed) {
    input->HandleEvent(MouseButton(100, 50, true));
    const PointerEventData* mouse = EventSystem::Get().Pointer(EventSystem::kMousePointerId);
    ASSERT_NE(mouse, nullptr);
    // The window is 200 high, so y becomes 200 - 50 = 150.
    EXPECT_EQ(mouse->position, Vector2(100, 150)) << "window y runs down, pointer y up";
    input->HandleEvent(MouseButton(100, 50, false));

    // Fingers take the lowest free id and keep it for their whole gesture.
    input->HandleEvent(Finger(InputEventType::FingerDown, 77, 0.25f, 0.5f));
    input->HandleEvent(Finger(InputEventType::FingerDown, 12, 0.75f, 0.5f));
    ASSERT_NE(EventSystem::Get().Pointer(0), nullptr);
    ASSERT_NE(EventSystem::Get().Pointer(1), nullptr);
    // The second finger takes id 1, at x = 0.75 * 400 = 300 and y = 200 - 0.5 * 200 = 100.
    EXPECT_EQ(EventSystem::Get().Pointer(1)->position, Vector2(300, 100));
    input->HandleEvent(Finger(InputEventType::FingerUp, 77, 0.25f, 0.5f));
    // Lifting finger 77 freed id 0, which finger 5 now takes while finger 12 still holds 1. Its y
    // is 200 - 0.1 * 200 = 180.
    input->HandleEvent(Finger(InputEventType::FingerDown, 5, 0.5f, 0.1f));
    ASSERT_NE(EventSystem::Get().Pointer(0), nullptr);
    EXPECT_EQ(EventSystem::Get().Pointer(0)->position, Vector2(200, 180));
    EXPECT_TRUE(input->TouchInUse());
    // After a touch the mouse no longer makes a pointer, even for a fresh press.
    input->HandleEvent(MouseButton(10, 10, true));
    EXPECT_EQ(EventSystem::Get().Pointer(EventSystem::kMousePointerId), nullptr);
}

TEST_F(InputServiceTest, FocusLossLetsGoOfEverything) {
    PhaseLog log;
    log.Watch(*input->Action("Run"));
    input->HandleEvent(KeyEvent(Key::LeftShift, true));
    input->HandleEvent(Finger(InputEventType::FingerDown, 1, 0.5f, 0.5f));
    // One event has to release both the held key and the finger, though neither sends its own
    // release first.
    input->HandleEvent({.type = InputEventType::FocusLost});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Run started", "Run performed", "Run canceled"}));
    EXPECT_EQ(EventSystem::Get().PressedPointerCount(), 0);
    input->HandleEvent(KeyEvent(Key::LeftShift, false));  // the late key-up changes nothing
    EXPECT_EQ(log.entries.size(), 3u);
}

// Builds its own engine because the fixture's service has no source to poll.
TEST(InputEventSourceTest, TheSourcesEventsArriveAtFrameStartAndFieldsAskItForText) {
    Engine engine;
    Screen::SetSize(400, 200);
    ScriptedEvents events;
    auto* input = engine.AddService(std::make_unique<InputService>(nullptr, &events));
    EXPECT_EQ(events.textInput, std::vector<bool>{false}) << "text entry starts off";
    events.pending = {KeyEvent(Key::Space, true), Finger(InputEventType::FingerDown, 3, 0.5f, 0.5f)};
    EXPECT_FALSE(input->Action("Jump")->IsPressed()) << "nothing is read between frames";
    // A single step empties the whole queue, not one event per frame.
    engine.Step(1.f / 60.f);
    EXPECT_TRUE(events.pending.empty());
    EXPECT_TRUE(input->Action("Jump")->IsPressed());
    EXPECT_TRUE(input->TouchInUse());
    // The request is made to the EventSystem, and the service passes it on to its source. With the
    // false sent at the start, the source sees three calls.
    EventSystem::Get().RequestTextInput(true);
    EventSystem::Get().RequestTextInput(false);
    EXPECT_EQ(events.textInput, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace kestrel::test
