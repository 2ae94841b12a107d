/*
 * Plays a match with simulated keys and clicks and checks who receives them: the player, the
 * interface, the pause, the shop or the chat. Most tests turn on whether the cursor is captured,
 * because the same click fires when it is captured and presses buttons or recaptures when it is
 * free. Escape and LeftAlt both free the cursor, but only Escape opens the pause. Ammo is compared
 * before and after clicks to tell a shot from a click that went elsewhere.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputService.h"
#include "engine/ui/events/EventSystem.h"
#include "game/combat/body/MovementBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/hud/chat/ChatMessageEnterLayout.h"
#include "game/hud/chat/GameChatManager.h"
#include "game/match/UiSpawner.h"
#include "game/hud/controls/MoveJoystick.h"
#include "tests/game/hud/PauseFixture.h"

namespace kestrel::test {
namespace {

using engine::Key;
using engine::Vector2;
using engine::Vector3;

class DesktopInputTest : public PauseFixture {
protected:
    Vector2 ScreenCentre() const { return {kWidth / 2.f, kHeight / 2.f}; }
};

TEST_F(DesktopInputTest, EscOpensThePauseAndFreesTheCursorAndAgainClosesAndCaptures) {
    Start();
    ASSERT_TRUE(Captured());
    // Before `::`, name lookup considers only namespaces and types, so Key::Escape finds the
    // engine's Key even though the fixture's Key method hides that name elsewhere.
    Key(Key::Escape);
    EXPECT_NE(Pause::Find(), nullptr);
    EXPECT_FALSE(Player()->IsCursorLocked());
    EXPECT_FALSE(input->CursorLocked());
    Key(Key::Escape);
    EXPECT_EQ(Pause::Find(), nullptr);
    EXPECT_TRUE(Captured());
}

TEST_F(DesktopInputTest, EscPausesWhileSpectatingToo) {
    Start();
    // The local player is the victim here, which the null Player() below confirms; the killer is a
    // player of the other side.
    Kill(0, Side(Team::T).front()->actorId);
    StepFrames(3);
    ASSERT_EQ(Player(), nullptr);
    Key(Key::Escape);
    EXPECT_NE(Pause::Find(), nullptr);
    Key(Key::Escape);
    EXPECT_EQ(Pause::Find(), nullptr);
}

TEST_F(DesktopInputTest, OnTheTouchSchemeThePauseNeverCapturesTheCursor) {
    // The scheme is chosen before Start so that the player spawns with a free cursor.
    Character::SetDesktopInput(false);
    Start();
    ASSERT_FALSE(Player()->IsCursorLocked());
    Key(Key::Escape);
    ASSERT_NE(Pause::Find(), nullptr);
    Key(Key::Escape);
    EXPECT_EQ(Pause::Find(), nullptr);
    EXPECT_FALSE(Player()->IsCursorLocked());
    EXPECT_FALSE(input->CursorLocked());
}

TEST_F(DesktopInputTest, ClicksOnButtonsWithAFreeCursorNeverFire) {
    Start();
    // Four interface clicks follow, and the magazine must still hold this number after them.
    const int full = Ammo();
    Key(Key::LeftAlt);
    ASSERT_FALSE(Player()->IsCursorLocked());
    Click(Ui("Pause"));  // the top bar's button
    ASSERT_NE(Pause::Find(), nullptr) << "the click reached the button";
    Click(Ui("PauseSettingsButton"));
    Click(Ui("PauseSettingsCloseButton"));
    StepSeconds(0.4f);
    Click(Ui("PauseResumeButton"));
    EXPECT_EQ(Pause::Find(), nullptr);
    EXPECT_TRUE(Captured()) << "closing the pause captures again";
    EXPECT_EQ(Ammo(), full);
    EXPECT_FALSE(Player()->IsHoldingButtonFire());

    // The counterpart to the checks above: the same kind of click does fire once the cursor is
    // captured, so the unchanged ammo was not due to a weapon that could not shoot.
    ClickAt(ScreenCentre());
    EXPECT_EQ(Ammo(), full - 1) << "a captured cursor fires";
}

TEST_F(DesktopInputTest, AClickOnTheViewCapturesAFreeCursorWithoutAShotButNotUnderThePause) {
    Start();
    const int full = Ammo();
    Key(Key::Escape);
    ClickAt({20, 20});  // the shade around the card
    EXPECT_FALSE(Player()->IsCursorLocked()) << "the pause keeps the cursor";
    Key(Key::Escape);
    Key(Key::LeftAlt);
    ASSERT_FALSE(Player()->IsCursorLocked());
    // The joystick is part of the interface, so a click on it must not count as a click on the
    // view.
    Click(engine->FindObjectOfType<MoveJoystick>()->GetGameObject());
    EXPECT_FALSE(Player()->IsCursorLocked()) << "an on-screen control keeps the click";
    ClickAt(ScreenCentre());
    EXPECT_TRUE(Captured());
    EXPECT_EQ(Ammo(), full) << "the capturing click is not a shot";
    // Time passes between the capturing click and the next one, which is then expected to fire
    // exactly one round.
    StepSeconds(0.5f);
    ClickAt(ScreenCentre());
    EXPECT_EQ(Ammo(), full - 1);
}

TEST_F(DesktopInputTest, MovementKeysMoveTheBodyWithAFreeCursor) {
    Start();
    Key(Key::Escape);
    ASSERT_FALSE(Player()->IsCursorLocked());
    const Vector3 from = Player()->GetTransform()->Position();
    HoldKey(Key::W, true);
    StepSeconds(0.5f);
    EXPECT_NEAR(Player()->GetInputMovement().y, 1.f, 1e-4f);
    HoldKey(Key::W, false);
    StepFrames(2);
    EXPECT_EQ(Player()->GetInputMovement(), Vector2(0.f));
    const Vector3 moved = Player()->GetTransform()->Position() - from;
    // Compares squared lengths on the ground plane, which spares a square root: the body must have
    // moved more than 0.5 units, so the sum must exceed 0.25. Height is left out so that settling
    // on the ground does not count.
    EXPECT_GT(moved.x * moved.x + moved.z * moved.z, 0.5f * 0.5f);
}

TEST_F(DesktopInputTest, ActionKeysWorkWithAFreeCursor) {
    struct Case {
        const char* name;
        int key;
        // Reloading needs a magazine that is not full, so that case spends a round first.
        bool shootFirst;
        std::function<bool(Character&)> done;
    } cases[] = {
        {"reload", Key::R, true, [](Character& c) { return c.IsReloading(); }},
        {"knife", Key::V, false, [](Character& c) { return c.IsMeleeing(); }},
        {"jump", Key::Space, false, [](Character& c) { return !c.GetMovement()->IsGrounded(); }},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once and will call TearDown once at the end.
        // Tearing down first and setting up again keeps the calls paired and gives the case a
        // fresh match.
        TearDown();
        SetUp();
        Start();
        StepSeconds(0.5f);  // settle on the ground
        // The shot has to come before LeftAlt, because a click with a free cursor captures it
        // instead of firing.
        if (c.shootFirst) ClickAt(ScreenCentre());
        Key(Key::LeftAlt);
        ASSERT_FALSE(Player()->IsCursorLocked()) << c.name;
        Key(c.key);
        StepFrames(3);
        EXPECT_TRUE(c.done(*Player())) << c.name;
    }
}

TEST_F(DesktopInputTest, TheShopKeyOpensTheShopAndEscClosesItBeforeAnyPause) {
    Start();
    StepSeconds(1);  // the area check shows the button at the own spawn
    Key(Key::B);
    ASSERT_TRUE(Player()->IsShopOpen());
    EXPECT_FALSE(Player()->IsCursorLocked());
    Key(Key::Escape);
    EXPECT_FALSE(Player()->IsShopOpen());
    EXPECT_EQ(Pause::Find(), nullptr);
    EXPECT_TRUE(Captured());
}

TEST_F(DesktopInputTest, TOpensTheChatOnlineAndWhatIsTypedMovesNobodyOfflineItDoesNothing) {
    Start();
    Key(Key::T);
    ASSERT_NE(ChatMessageEnterLayout::get(), nullptr);
    EXPECT_FALSE(ChatMessageEnterLayout::get()->visible);  // offline there is no chat
    // The interface is spawned again after the flag changes, since the one built offline does not
    // open the chat.
    GameInfo::Get().isMp = true;
    UiSpawner::get()->SpawnGameUi();
    StepFrames(2);
    ASSERT_NE(GameChatManager::get(), nullptr);
    Key(Key::T);
    ASSERT_TRUE(ChatMessageEnterLayout::get()->visible);
    const Vector3 before = Player()->GetTransform()->Position();
    // W is held while the chat is open; the player may drift by less than 0.01 units in these 20
    // frames.
    HoldKey(Key::W, true);
    StepFrames(20);
    HoldKey(Key::W, false);
    EXPECT_LT(engine::math::Distance(Player()->GetTransform()->Position(), before), 0.01f);
    Key(Key::Return);  // nothing typed: nothing sent, the panel stays
    EXPECT_TRUE(ChatMessageEnterLayout::get()->visible);
    // The field needs the focus before the text arrives, otherwise the second Return would again
    // find nothing to send.
    ChatMessageEnterLayout::get()->messageText->ActivateInputField();
    engine::EventSystem::Get().TextInput("gg");
    Key(Key::Return);  // sends (nowhere: no room here) and closes
    EXPECT_FALSE(ChatMessageEnterLayout::get()->visible);
}

}  // namespace
}  // namespace kestrel::test
