/*
 * Feeds hand-made SDL events to the event pump and checks what comes out, first through Translate
 * alone and then through SDL's own queue. A table pairs SDL events with the InputEvent each must
 * become, and a second test lists events that must yield nothing. The queue test needs SDL's event
 * subsystem running around the engine fixture, since there a frame drains the queue into an
 * InputService.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/drivers/sdl/SdlEventPump.h"
#include "engine/input/InputService.h"
#include "engine/input/Key.h"
#include "engine/platform/Screen.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using namespace engine;

// Zeroing the whole union lets a test set just the fields it cares about. A mouse event, for
// instance, then has which at 0, so it does not count as made from touch.
SDL_Event Event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(SdlEventPumpTest, SdlEventsBecomeTheInputServicesEvents) {
    SDL_Event keyDown = Event(SDL_KEYDOWN);
    keyDown.key.keysym.scancode = SDL_SCANCODE_R;
    // Left shift here and right control below show that one side of a modifier pair is enough to
    // set the shared flag.
    keyDown.key.keysym.mod = KMOD_LSHIFT;
    keyDown.key.repeat = 1;
    SDL_Event keyUp = Event(SDL_KEYUP);
    keyUp.key.keysym.scancode = SDL_SCANCODE_RETURN;
    keyUp.key.keysym.mod = KMOD_RCTRL;
    SDL_Event text = Event(SDL_TEXTINPUT);
    // These bytes lie outside ASCII and must arrive unchanged.
    std::strcpy(text.text.text, "\xd0\xb6");
    SDL_Event motion = Event(SDL_MOUSEMOTION);
    motion.motion.x = 10, motion.motion.y = 20, motion.motion.xrel = -3, motion.motion.yrel = 4;
    SDL_Event button = Event(SDL_MOUSEBUTTONDOWN);
    button.button.button = SDL_BUTTON_RIGHT, button.button.x = 7, button.button.y = 8;
    SDL_Event wheel = Event(SDL_MOUSEWHEEL);
    wheel.wheel.x = 0, wheel.wheel.y = -1;
    SDL_Event finger = Event(SDL_FINGERMOTION);
    // Finger positions are fractions of the window and stay so: Translate does not turn 0.25 into
    // pixels.
    finger.tfinger.fingerId = 42, finger.tfinger.x = 0.25f, finger.tfinger.y = 0.75f;
    SDL_Event focus = Event(SDL_WINDOWEVENT);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event sized = Event(SDL_WINDOWEVENT);
    sized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;

    // Fields not named in out keep their defaults and are compared as well, so a shift press that
    // also set control would fail.
    struct Case {
        const char* what;
        SDL_Event in;
        InputEvent out;
    } cases[] = {
        {"key down", keyDown,
         {.type = InputEventType::KeyDown, .key = Key::R, .repeat = true, .shift = true}},
        {"key up", keyUp, {.type = InputEventType::KeyUp, .key = Key::Return, .control = true}},
        {"text", text, {.type = InputEventType::Text, .text = "\xd0\xb6"}},
        {"motion", motion, {.type = InputEventType::MouseMotion, .x = 10, .y = 20, .dx = -3, .dy = 4}},
        {"button", button,
         {.type = InputEventType::MouseButtonDown, .x = 7, .y = 8, .button = InputEvent::kRightButton}},
        {"wheel", wheel, {.type = InputEventType::MouseWheel, .dx = 0, .dy = -1}},
        {"finger", finger, {.type = InputEventType::FingerMotion, .x = 0.25f, .y = 0.75f, .finger = 42}},
        {"focus", focus, {.type = InputEventType::FocusLost}},
        {"size", sized, {.type = InputEventType::SizeChanged}},
    };
    for (const Case& c : cases) {
        std::optional<InputEvent> e = SdlEventPump::Translate(c.in);
        // Ends the test before an empty optional could be dereferenced below.
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->type, c.out.type) << c.what;
        EXPECT_EQ(e->key, c.out.key) << c.what;
        EXPECT_EQ(e->repeat, c.out.repeat) << c.what;
        EXPECT_EQ(e->shift, c.out.shift) << c.what;
        EXPECT_EQ(e->control, c.out.control) << c.what;
        EXPECT_EQ(e->text, c.out.text) << c.what;
        EXPECT_EQ(e->x, c.out.x) << c.what;
        EXPECT_EQ(e->y, c.out.y) << c.what;
        EXPECT_EQ(e->dx, c.out.dx) << c.what;
        EXPECT_EQ(e->dy, c.out.dy) << c.what;
        EXPECT_EQ(e->button, c.out.button) << c.what;
        EXPECT_EQ(e->finger, c.out.finger) << c.what;
    }
}

TEST(SdlEventPumpTest, WhatTheInputServiceHasNoUseForStaysBehind) {
    // SDL can make mouse events out of touches and marks them with this id. The finger events
    // already report the touch, so letting these through would count it twice.
    SDL_Event touchMouse = Event(SDL_MOUSEBUTTONDOWN);
    touchMouse.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event touchMotion = Event(SDL_MOUSEMOTION);
    touchMotion.motion.which = SDL_TOUCH_MOUSEID;
    SDL_Event resized = Event(SDL_WINDOWEVENT);
    resized.window.event = SDL_WINDOWEVENT_RESIZED;  // the window's part; SIZE_CHANGED follows
    for (const SDL_Event& e : {touchMouse, touchMotion, resized, Event(SDL_QUIT), Event(SDL_KEYMAPCHANGED)})
        EXPECT_FALSE(SdlEventPump::Translate(e)) << e.type;
}

// SDL's events start before the engine fixture and stop after it, so the queue exists for as long
// as the engine does.
class SdlEventPumpQueueTest : public EngineTest {
protected:
    void SetUp() override {
        // If this fails, SetUp returns before the engine fixture is prepared, and GoogleTest skips
        // the test body.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
};

TEST_F(SdlEventPumpQueueTest, TheQueueFeedsTheInputServiceAtFrameStart) {
    Screen::SetSize(400, 200);
    SdlEventPump pump(nullptr);
    auto* input = engine->AddService(std::make_unique<InputService>(nullptr, &pump));
    // The quit event is queued ahead of the key, so the key press arrives only if the pump goes on
    // past an event that translates to nothing.
    SDL_Event quit = Event(SDL_QUIT), space = Event(SDL_KEYDOWN);
    space.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&quit);
    SDL_PushEvent(&space);
    StepFrames(1);
    EXPECT_TRUE(input->Action("Jump")->IsPressed());
    InputEvent left;
    EXPECT_FALSE(pump.PollEvent(left)) << "the frame took every event";
}

}  // namespace
}  // namespace kestrel::test
