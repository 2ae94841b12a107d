/*
 * Taps the buttons of the touch interface and checks what the player, the inventory or the log
 * shows afterwards. The fixture adds two helpers to the shared scene fixture: one reads a button's
 * canvas group, the other puts a weapon at the player's feet. A test calls Start first, changes
 * the player or the game mode, steps some frames so that the buttons can react, and then taps.
 * Several buttons show game state through alpha, interactability and raycast blocking, so these
 * are compared before and after a change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/body/MovementBehaviour.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/foundation/GameInfo.h"
#include "game/hud/controls/buttons/AimButton.h"
#include "game/hud/controls/buttons/FireButton.h"
#include "game/hud/controls/buttons/FlipWeaponButton.h"
#include "game/hud/controls/buttons/GrenadeButton.h"
#include "game/hud/controls/buttons/InspectWeaponButton.h"
#include "game/hud/controls/buttons/JumpButton.h"
#include "game/hud/controls/buttons/KnifeButton.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/controls/buttons/PickUpWeaponButton.h"
#include "game/hud/controls/pose/PoseButton.h"
#include "game/hud/controls/buttons/ReloadButton.h"
#include "tests/game/hud/ControlsSceneTest.h"

namespace kestrel::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class ControlsButtonsTest : public ControlsSceneTest {
protected:
    template <class T>
    engine::CanvasGroup* GroupOf() const {
        // A missing button gives a null group instead of a crash here. The tests below use the
        // group without a check, so the button has to exist in the mode they run.
        T* control = Find<T>();
        return control ? control->template GetComponent<engine::CanvasGroup>() : nullptr;
    }
    // A drop of `weaponId` at the player's feet.
    void DropAtFeet(const std::string& weaponId) {
        Player()->GetComponent<DropWeaponManager>()->DropWeapon(
            WeaponsHolder::GetWeaponById(weaponId),
            Player()->GetTransform()->Position() + Vector3(0, 0.3f, 0));
        // Gives the drop a few frames to come into reach before the caller looks at the pick-up
        // button.
        StepFrames(3);
    }
};

TEST_F(ControlsButtonsTest, GunGameHasNoGrenadeKnifeSwitchOrPickUpButtons) {
    Start();
    // Shows that the button exists before the mode changes, so its absence after the respawn is
    // due to the mode.
    EXPECT_NE(Find<GrenadeButton>(), nullptr);
    GameInfo::Get().gameMode = GameMode::GunGame;
    RespawnInterface();
    EXPECT_EQ(Find<GrenadeButton>(), nullptr);
    EXPECT_EQ(Find<KnifeButton>(), nullptr);
    EXPECT_EQ(Find<FlipWeaponButton>(), nullptr);
    EXPECT_EQ(Find<PickUpWeaponButton>(), nullptr);
    // Searches by object name as well as by type, so a leftover object without its button
    // component would also fail.
    for (const char* name : {"Grenade", "Knife", "FlipWeapon", "PickUpWeapon"})
        EXPECT_EQ(Util::GetChildWithName(UiSpawner::get()->GetGameObject(), name), nullptr) << name;
    EXPECT_NE(Find<FireButton>(), nullptr);
    EXPECT_NE(Find<AimButton>(), nullptr);
    EXPECT_NE(Find<JumpButton>(), nullptr);
    EXPECT_NE(Find<PoseButton>(), nullptr);
}

TEST_F(ControlsButtonsTest, WithOneWeaponTheSwitchButtonIsDimmedAndIgnoresTaps) {
    Start();
    ASSERT_EQ(PlayerInventory()->GetWeaponsCount(), 1);
    engine::CanvasGroup* group = GroupOf<FlipWeaponButton>();
    EXPECT_FLOAT_EQ(group->Alpha(), FlipWeaponButton::kDimmedAlpha);
    EXPECT_FALSE(group->Interactable());
    TapOn<FlipWeaponButton>();
    StepFrames(1);
    EXPECT_FALSE(Player()->IsHolstering());

    // A second weapon gives the button something to switch to; the same group then has to return
    // to full alpha.
    GiveAndEquip("rifle2");
    StepFrames(2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    const int rifle = PlayerInventory()->GetEquippedIndex();
    TapOn<FlipWeaponButton>();
    StepFrames(1);
    EXPECT_TRUE(Player()->IsHolstering());
    // The tap starts the holstering, and the equipped index is read after enough time for the
    // change to finish.
    StepSeconds(1.5f);
    EXPECT_NE(PlayerInventory()->GetEquippedIndex(), rifle);
    EXPECT_EQ(Equipped()->weaponInfo->id, "pistol1");
}

TEST_F(ControlsButtonsTest, TheGrenadeButtonShowsOnlyWhileThePlayerHasGrenades) {
    Start();
    engine::CanvasGroup* group = GroupOf<GrenadeButton>();
    Player()->playerData->grenadesCount = 0;
    StepFrames(2);
    EXPECT_EQ(group->Alpha(), 0.f);
    // An invisible group could still catch touches meant for what lies beneath it, so hiding has
    // to stop raycasts too.
    EXPECT_FALSE(group->BlocksRaycasts());
    Player()->playerData->grenadesCount = 1;
    StepFrames(2);
    EXPECT_EQ(group->Alpha(), 1.f);
    EXPECT_TRUE(group->BlocksRaycasts());
    TapOn<GrenadeButton>();
    EXPECT_TRUE(Player()->IsThrowingGrenade());
}

TEST_F(ControlsButtonsTest, TapsReachTheirActions) {
    Start();
    struct Case {
        const char* what;
        std::function<void()> tap;
        std::function<bool()> done;
    } cases[] = {
        {"knife", [&] { TapOn<KnifeButton>(); }, [&] { return Player()->IsMeleeing(); }},
        {"inspect", [&] { TapOn<InspectWeaponButton>(); }, [&] { return Player()->IsInspecting(); }},
        {"jump", [&] { TapOn<JumpButton>(); },
         [&] { return Player()->GetMovement()->GetLastJumpTime() == engine::Time::time(); }},
        {"reload", [&] { TapOn<ReloadButton>(); }, [&] { return Player()->IsReloading(); }},
        {"aim", [&] { TapOn<AimButton>(); }, [&] { return AimButton::get()->aiming; }},
    };
    Equipped()->FillAmmunition(-3);  // something to reload
    for (const Case& c : cases) {
        StepSeconds(3.f);  // the previous action is over
        // No frame is stepped between the tap and the check: the jump case compares its time with
        // the current time exactly, and a step would move the clock on.
        c.tap();
        EXPECT_TRUE(c.done()) << c.what;
    }
}

TEST_F(ControlsButtonsTest, TapsWithoutALocalPlayerLogTheirLinesAndChangeNothing) {
    Start();
    Player()->playerData->grenadesCount = 1;
    GiveAndEquip("rifle2");
    StepFrames(2);
    // The player goes last. The grenade and the second weapon were given first, with two frames to
    // take effect, so the grenade and switch buttons are live and their taps get as far as the
    // null check.
    PlayerHolder::Get().player.Reset();
    struct Case {
        std::function<void()> tap;
        const char* line;
    } cases[] = {
        {[&] { TapOn<AimButton>(); }, "Cannot aim - player is null"},
        {[&] { TapOn<ReloadButton>(); }, "Cannot do reload - player is null"},
        {[&] { TapOn<GrenadeButton>(); }, "Cannot throw grenade - player is null"},
        {[&] { TapOn<KnifeButton>(); }, "Cannot do knife hit - player is null"},
        {[&] { TapOn<FlipWeaponButton>(); }, "Cannot do flip weapon - player is null"},
        {[&] { TapOn<InspectWeaponButton>(); }, "Cannot inspect weapon - player is null"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the lines of earlier taps out of the count, which
        // must be exactly one.
        engine::LogCapture log;
        c.tap();
        EXPECT_EQ(log.Count(c.line), 1) << c.line;
    }
    EXPECT_FALSE(AimButton::get()->aiming);
    engine::LogCapture log;
    TapOn<JumpButton>();
    TapOn<FireButton>();
    EXPECT_TRUE(log.Lines().empty()) << "jump and fire say nothing";
}

TEST_F(ControlsButtonsTest, ThePickUpButtonShowsAWeaponInReachAndTakesIt) {
    Start();
    engine::CanvasGroup* group = GroupOf<PickUpWeaponButton>();
    EXPECT_FALSE(Find<PickUpWeaponButton>()->IsShown());
    DropAtFeet("rifle2");
    ASSERT_TRUE(Find<PickUpWeaponButton>()->IsShown());
    EXPECT_TRUE(group->Interactable());
    TapOn<PickUpWeaponButton>();
    // Taking the weapon empties the reach, and the button needs a frame to learn of it before it
    // can hide.
    StepFrames(2);
    EXPECT_TRUE(PlayerInventory()->HasWeapon(WeaponsHolder::GetWeaponById("rifle2")));
    EXPECT_FALSE(Find<PickUpWeaponButton>()->IsShown()) << "nothing left in reach";
}

TEST_F(ControlsButtonsTest, ANewPickUpButtonAsksForAWeaponAlreadyInReach) {
    Start();
    DropAtFeet("smg1");
    // The weapon is already takeable before the new button exists, so that button cannot wait for
    // a change to be announced and has to ask for the current state.
    ASSERT_TRUE(DropWeaponManager::OfLocalPlayer()->canTakeWeapon);
    RespawnInterface();
    EXPECT_TRUE(Find<PickUpWeaponButton>()->IsShown());
}

}  // namespace
}  // namespace kestrel::test
