/*
 * Plays matches with the pilot working the on-screen controls through the event system instead of
 * the desktop actions. Start installs the touch mode and waits until touches get through; the
 * tests then step frames until an outcome shows in the match records or in the state of the
 * fingers. Two tests also replace the controls under the pilot, once by a new life and once by a
 * new interface, and expect it to take hold of the new ones.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/OnScreenStick.h"
#include "game/autopilot/TouchPilotInput.h"
#include "game/combat/body/CameraLook.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/controls/MoveJoystick.h"
#include "game/match/LoadingManager.h"
#include "game/match/UiSpawner.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/profile/SettingsData.h"
#include "tests/game/autopilot/PilotMatchTest.h"

namespace kestrel {
namespace {

// The pilot on the real match interface ("ui/normalUi" with its touch controls), with fingers only.
class TouchPilotTest : public test::PilotMatchTest {
protected:
    void Start(Team team) {
        PilotMatchTest::Start(team, AutopilotMode::Touch);
        // Touches reach the controls once the loading overlay has faded.
        StepSeconds(LoadingManager::kFadeOut + 0.1f);
        // A failed assertion here returns from Start only; the calling test carries on.
        ASSERT_NE(MoveJoystick::get(), nullptr) << "the interface carries the controls";
    }
    engine::EventSystem& Fingers() const { return engine::EventSystem::Get(); }
    // Looked up on every call because the controls are replaced during a match; a stored pointer
    // would outlive its stick. It is null while there is no joystick.
    engine::OnScreenStick* Stick() const {
        MoveJoystick* move = MoveJoystick::get();
        return move ? move->joystick.Get() : nullptr;
    }
    // Nothing went through the desktop actions.
    void ExpectNoKeys() const {
        // This sees only the moment of the call, not presses that came and went earlier.
        for (const char* action : {"Fire", "Interact", "Reload", "Knife", "Jump"})
            EXPECT_FALSE(input->Action(action)->IsPressed()) << action;
        EXPECT_EQ(input->Action("Move")->ReadVector2(), engine::Vector2(0.f));
    }
};

TEST_F(TouchPilotTest, WalksToASiteAndPlantsWithTheButton) {
    Start(Team::T);
    ASSERT_FALSE(Sites()->IsPlayerInPlantZone(*Player()));
    ASSERT_TRUE(StepUntil([&] { return Stick() && Stick()->IsHeld(); }, 2)) << "the thumb is on the stick";
    EXPECT_FALSE(Player()->IsCursorLocked());
    EXPECT_TRUE(StepUntil([&] { return Rules()->IsBombPlanted(); }, 100));
    EXPECT_EQ(Record(0)->plants, 1);
    ExpectNoKeys();
    // The turns on the way taught the pilot what a swipe's pixel turns.
    const float swipeGain = SettingsData::GetSens() / LookJoystick::kSensitivityDivisor *
                            Player()->GetComponent<CameraLook>()->sensitivity.x;
    // Expected turn per pixel is the player's sensitivity over the joystick's divisor, times the
    // camera's own factor. The learnt value may be off by a fifth.
    EXPECT_NEAR(Pilot()->LearntLookGain(), swipeGain, swipeGain * 0.2f);
}

TEST_F(TouchPilotTest, KillsAStandingBotInFrontOfIt) {
    Start(Team::CT);
    int victim = FirstBotOf(Team::T);
    ASSERT_GE(victim, 0);
    Teleport(victim, InFront(7));
    ASSERT_TRUE(StepUntil([&] { return Record(victim)->dead; }, 8));
    EXPECT_GE(Record(0)->kills, 1);
    EXPECT_GT(Record(0)->shots, 0);
    ExpectNoKeys();
}

TEST_F(TouchPilotTest, LiftsEveryFingerOnDeathAndTakesTheNextLifesControls) {
    Start(Team::T);
    // A finger has to be down before the kill, or the zero count afterwards would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return Fingers().PressedPointerCount() > 0; }, 2));
    Kill(0, FirstBotOf(Team::CT));
    StepFrames(2);
    EXPECT_EQ(Fingers().PressedPointerCount(), 0);
    EXPECT_FALSE(service->Touch().AnyFingerDown());
    WipeOut(Team::T);
    ASSERT_TRUE(StepToNextRound(15));
    StepSeconds(LoadingManager::kFadeOut + 0.1f);
    ASSERT_NE(Stick(), nullptr);
    EXPECT_TRUE(StepUntil([&] { return Stick()->IsHeld(); }, 3)) << "the new life's stick";
}

TEST_F(TouchPilotTest, MovesItsFingersToANewInterfaceSet) {
    Start(Team::T);
    ASSERT_TRUE(StepUntil([&] { return Stick() && Stick()->IsHeld(); }, 2));
    // The reference turns false once its stick is destroyed, which shows that the set was really
    // replaced and not just joined by a second one.
    engine::Ref<engine::OnScreenStick> old(Stick());
    UiSpawner::get()->SpawnGameUi();
    StepFrames(2);
    ASSERT_FALSE(old) << "the old set is gone";
    ASSERT_NE(Stick(), nullptr);
    EXPECT_TRUE(Stick()->IsHeld());
    const engine::PointerEventData* thumb = Fingers().Pointer(TouchPilotInput::kMoveFinger);
    ASSERT_NE(thumb, nullptr);
    // A held stick alone does not say who holds it; the drag target ties the pilot's move finger
    // to the new stick.
    EXPECT_EQ(thumb->pointerDrag.Get(), Stick()->GetGameObject());
}

}  // namespace
}  // namespace kestrel
