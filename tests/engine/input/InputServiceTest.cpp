#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using namespace engine;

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
            Vector2 v = c.ReadVector2();
            e += " " + std::to_string(int(std::lround(v.x * 100))) + "," +
                 std::to_string(int(std::lround(v.y * 100)));
        }
        entries.push_back(e);
    }
};

SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event MouseButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputServiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(400, 200);
        Canvas::SetScreenSize(400, 200);
        EventSystem::Get();
        input = engine->AddService(std::make_unique<InputService>());
    }
    InputService* input = nullptr;
};

TEST_F(InputServiceTest, EveryActionTheCharacterUsesExists) {
    for (const char* name : {"Fire", "Aim", "Reload", "Inspect", "Grenade", "Knife", "NextWeapon", "Jump",
                             "Run", "Crouch", "Buy", "LockCursor", "Move", "Look", "Interact"})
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
        SDL_Scancode key;
        const char* action;
    } cases[] = {
        {SDL_SCANCODE_R, "Reload"}, {SDL_SCANCODE_F, "Inspect"},  {SDL_SCANCODE_G, "Grenade"},
        {SDL_SCANCODE_V, "Knife"},  {SDL_SCANCODE_SPACE, "Jump"}, {SDL_SCANCODE_LSHIFT, "Run"},
        {SDL_SCANCODE_C, "Crouch"}, {SDL_SCANCODE_B, "Buy"},      {SDL_SCANCODE_ESCAPE, "LockCursor"},
        {SDL_SCANCODE_E, "Interact"}};
    for (const Case& c : cases) {
        input->HandleEvent(Key(c.key, true));
        EXPECT_TRUE(input->Action(c.action)->IsPressed()) << c.action;
        input->HandleEvent(Key(c.key, false));
        EXPECT_FALSE(input->Action(c.action)->IsPressed()) << c.action;
    }
    input->HandleEvent(MouseButton(5, 5, true, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input->Action("Aim")->IsPressed());
    input->HandleEvent(Key(SDL_SCANCODE_Q, true));
    EXPECT_EQ(input->Action("NextWeapon")->ReadVector2(), Vector2(0, 1));
}

TEST_F(InputServiceTest, WasdMakesAUnitMoveVector) {
    input->HandleEvent(Key(SDL_SCANCODE_W, true));
    EXPECT_EQ(input->Action("Move")->ReadVector2(), Vector2(0, 1));
    input->HandleEvent(Key(SDL_SCANCODE_D, true));
    Vector2 v = input->Action("Move")->ReadVector2();
    EXPECT_NEAR(v.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(v.y, 0.7071f, 1e-3f);
    input->HandleEvent(Key(SDL_SCANCODE_W, false));
    input->HandleEvent(Key(SDL_SCANCODE_A, true));
    EXPECT_EQ(input->Action("Move")->ReadVector2(), Vector2(0, 0)) << "left and right cancel out";
}

TEST_F(InputServiceTest, LockedMouseLooksAndNeverPointsAtTheUi) {
    PhaseLog log;
    log.Watch(*input->Action("Look"));
    input->SetCursorLocked(true);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 3;
    motion.motion.yrel = 2;
    input->HandleEvent(motion);
    input->HandleEvent(motion);  // the same delta again still performs
    input->HandleEvent(MouseButton(10, 10, true));
    EXPECT_TRUE(input->Action("Fire")->IsPressed()) << "bindings keep working while locked";
    EXPECT_EQ(EventSystem::Get().Pointer(EventSystem::kMousePointerId), nullptr);
    StepFrames(2);  // the frame those events belong to, then one without motion: Look rests
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Look started 300,-200", "Look performed 300,-200",
                                                     "Look performed 300,-200", "Look canceled 0,0"}));
}

TEST_F(InputServiceTest, MouseIsAPointerUntilATouchScreenIsUsed) {
    input->HandleEvent(MouseButton(100, 50, true));
    const PointerEventData* mouse = EventSystem::Get().Pointer(EventSystem::kMousePointerId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, Vector2(100, 150)) << "window y runs down, pointer y up";
    input->HandleEvent(MouseButton(100, 50, false));

    // Fingers take the lowest free id and keep it for their whole gesture.
    input->HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    input->HandleEvent(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f));
    ASSERT_NE(EventSystem::Get().Pointer(0), nullptr);
    ASSERT_NE(EventSystem::Get().Pointer(1), nullptr);
    EXPECT_EQ(EventSystem::Get().Pointer(1)->position, Vector2(300, 100));
    input->HandleEvent(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
    input->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.1f));
    ASSERT_NE(EventSystem::Get().Pointer(0), nullptr);
    EXPECT_EQ(EventSystem::Get().Pointer(0)->position, Vector2(200, 180));
    EXPECT_TRUE(input->TouchInUse());
    input->HandleEvent(MouseButton(10, 10, true));
    EXPECT_EQ(EventSystem::Get().Pointer(EventSystem::kMousePointerId), nullptr);
}

TEST_F(InputServiceTest, FocusLossLetsGoOfEverything) {
    PhaseLog log;
    log.Watch(*input->Action("Run"));
    input->HandleEvent(Key(SDL_SCANCODE_LSHIFT, true));
    input->HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->HandleEvent(focus);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Run started", "Run performed", "Run canceled"}));
    EXPECT_EQ(EventSystem::Get().PressedPointerCount(), 0);
    input->HandleEvent(Key(SDL_SCANCODE_LSHIFT, false));  // the late key-up changes nothing
    EXPECT_EQ(log.entries.size(), 3u);
}

}  // namespace
}  // namespace kestrel::test
