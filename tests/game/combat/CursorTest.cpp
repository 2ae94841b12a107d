/*
 * Checks when the local player's cursor is captured and what input gets through while it is free.
 * Overlay, input scheme and the player's own choice are set through static calls on Character and
 * outlast a single body, so they decide how the next life starts. Tests change that state before
 * or between spawns, then compare the character's lock flag with what firing, aiming and walking
 * do.
 */
#include <gtest/gtest.h>

#include "game/combat/body/Character.h"
#include "tests/game/combat/CombatScene.h"

namespace kestrel::test {
namespace {

// The local player's cursor rules on the desktop scheme: the mouse acts only while captured, keys
// always, and the pause keeps the cursor free.
class CursorTest : public CombatScene {
protected:
    // CombatScene::SetUp resets the input scheme and the cursor choice but not the overlay, so an
    // overlay left open would leak into the next test.
    void TearDown() override {
        Character::SetOverlayOpen(false, false);
        CombatScene::TearDown();
    }
};

TEST_F(CursorTest, FreeingTheCursorLetsGoOfAHeldTrigger) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle2"));
    Press("Fire");
    StepSeconds(0.3f);
    const int shots = Shots();
    // At least one shot must have been fired, or the equal counts below would pass for a weapon
    // that never worked.
    ASSERT_GT(shots, 0);
    Character::SetOverlayOpen(true, false);
    EXPECT_FALSE(character->IsCursorLocked());
    StepSeconds(0.5f);
    EXPECT_EQ(Shots(), shots) << "no automatic fire under the pause";
    Release("Fire");
    Character::SetOverlayOpen(false, true);
    EXPECT_TRUE(character->IsCursorLocked());
    StepSeconds(0.3f);
    EXPECT_EQ(Shots(), shots) << "the trigger was released while free";
}

TEST_F(CursorTest, TheMouseActsOnlyOnACapturedCursorAndTheKeysAlways) {
    ASSERT_TRUE(Spawn());
    // A press and release of LockCursor flips the capture at once, without a frame step. A spawned
    // player starts captured, so this frees the cursor.
    input->InjectButton("LockCursor", true);
    input->InjectButton("LockCursor", false);
    ASSERT_FALSE(character->IsCursorLocked());
    Press("Aim");
    input->InjectVector2("Look", {5, 0});
    StepFrames(2);
    EXPECT_FALSE(character->holdingButtonAim);
    EXPECT_EQ(character->GetInputLook(), engine::Vector2(0.f));
    Release("Aim");
    Stick({0, 1});
    StepSeconds(0.5f);
    EXPECT_GT(Feet().z, 0.5f) << "the keys still walk";
    Stick({0, 0});
}

TEST_F(CursorTest, ALifeThatStartsUnderThePauseStartsFree) {
    // Opened before a character exists: the new body has to pick up the open overlay when it
    // spawns.
    Character::SetOverlayOpen(true, false);
    ASSERT_TRUE(Spawn());
    EXPECT_FALSE(character->IsCursorLocked());
    Character::SetOverlayOpen(false, true);
    EXPECT_TRUE(character->IsCursorLocked());
    Character::SetDesktopInput(false);
    Character::SetOverlayOpen(true, false);
    Character::SetOverlayOpen(false, true);
    EXPECT_FALSE(character->IsCursorLocked()) << "the touch scheme never captures";
    Character::SetDesktopInput(true);
}

TEST_F(CursorTest, ANewLifeKeepsTheCursorAsThePlayerLeftIt) {
    ASSERT_TRUE(Spawn());
    ASSERT_TRUE(character->IsCursorLocked());
    input->InjectButton("LockCursor", true);
    input->InjectButton("LockCursor", false);
    ASSERT_FALSE(character->IsCursorLocked());
    // The frame step lets the old body go before the next one spawns.
    engine::Destroy(character->GetGameObject());
    StepFrames(1);
    ASSERT_TRUE(Spawn({2, 0, 0}));
    EXPECT_FALSE(character->IsCursorLocked()) << "freed by the player, so the next life starts free";
    EXPECT_FALSE(input->CursorLocked());
    // The pause frees it only for a while: the player's choice stays captured.
    input->InjectButton("LockCursor", true);
    // The same button captures again, because the cursor was free this time.
    input->InjectButton("LockCursor", false);
    ASSERT_TRUE(character->IsCursorLocked());
    Character::SetOverlayOpen(true, false);
    engine::Destroy(character->GetGameObject());
    StepFrames(1);
    // Closing without a capture request, and with no body present, leaves the player's last choice
    // to decide. That choice was captured, so the next life starts captured.
    Character::SetOverlayOpen(false, false);
    ASSERT_TRUE(Spawn({4, 0, 0}));
    EXPECT_TRUE(character->IsCursorLocked());
}

}  // namespace
}  // namespace kestrel::test
