/*
 * Holds, taps and drags the fire button and counts the shots that result. Touches go in at the
 * button's centre, time is stepped by hand, and the shot total before the press is subtracted from
 * the one after it. The weapons differ in rate and in automatic or single fire, which decides how
 * many shots a press may give.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/hud/controls/buttons/FireButton.h"
#include "game/hud/controls/LookJoystick.h"
#include "tests/game/hud/ControlsSceneTest.h"

namespace kestrel::test {
namespace {

using engine::Vector2;

class ControlsFireTest : public ControlsSceneTest {
protected:
    Vector2 FireButtonCentre() const { return CentreOf<FireButton>(); }
};

TEST_F(ControlsFireTest, HoldingTheButtonFiresAnAutomaticAtItsRateAndASemiAutomaticOnce) {
    // The bounds are a range because a shot waits for the first frame after its interval. At 600
    // rounds a minute the interval is 0.1 seconds, so one second holds about ten shots, and late
    // frames may cost one.
    struct Case {
        const char* weapon;
        int minShots, maxShots;
    } cases[] = {
        {"rifle2", 9, 10},  // 600 rpm held for one second: a shot only after more than 0.1 s
        {"smg1", 12, 15},   // 900 rpm
        {"pistol4", 1, 1},  // semi-automatic: the press fires, holding adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // Rebuilds the scene by hand so that each weapon starts fresh. The framework tears down
        // the last one.
        TearDown();
        SetUp();
        Start();
        GiveAndEquip(c.weapon);
        const int before = Shots();
        Down(0, FireButtonCentre());
        EXPECT_TRUE(Player()->IsHoldingButtonFire());
        StepSeconds(1.f);
        Up(0, FireButtonCentre());
        EXPECT_FALSE(Player()->IsHoldingButtonFire());
        // The player's own counter falls back to zero on release, so it cannot serve for the
        // totals below.
        EXPECT_EQ(Player()->GetShotsFired(), 0);
        StepSeconds(0.5f);
        EXPECT_GE(Shots() - before, c.minShots);
        EXPECT_LE(Shots() - before, c.maxShots);
    }
}

TEST_F(ControlsFireTest, ASemiAutomaticPressWithinItsIntervalDoesNotFire) {
    Start();
    GiveAndEquip("pistol4");  // 200 rpm: 0.3 s between shots
    const int before = Shots();
    TapAt(FireButtonCentre());
    EXPECT_EQ(Shots() - before, 1) << "the press itself fires";
    StepSeconds(0.2f);
    TapAt(FireButtonCentre());
    EXPECT_EQ(Shots() - before, 1) << "pressed again 0.2 s later";
    StepSeconds(0.15f);
    TapAt(FireButtonCentre());
    // By now 0.35 seconds have passed since the shot but only 0.15 since the refused press, so a
    // refused press must not restart the interval.
    EXPECT_EQ(Shots() - before, 2);
}

TEST_F(ControlsFireTest, AnEmptyWeaponClicksAndFiresNothing) {
    Start();
    GiveAndEquip("rifle2");
    // Must be off before the weapon is emptied, or it could reload during the hold and fire.
    Equipped()->automaticReloadOnEmpty = false;
    Equipped()->FillAmmunition(-100);
    ASSERT_FALSE(Equipped()->HasAmmunition());
    const int before = Shots();
    Down(0, FireButtonCentre());
    EXPECT_FLOAT_EQ(Player()->GetLastShotTime(), engine::Time::time()) << "the dry-fire click";
    StepSeconds(0.5f);
    Up(0, FireButtonCentre());
    EXPECT_EQ(Shots(), before);
}

TEST_F(ControlsFireTest, AFingerDraggedFromTheFireButtonTurnsTheView) {
    Start();
    GiveAndEquip("rifle2");
    Vector2 at = FireButtonCentre();
    Down(0, at);
    Move(0, at + Vector2(12, -6));
    // The drag of (12, -6) divided by 6 gives (2, -1) times the sensitivity.
    EXPECT_EQ(LookJoystick::get()->lookVector, Vector2(12, -6) * SettingsData::Get().sens / 6.f);
    EXPECT_TRUE(Player()->IsHoldingButtonFire()) << "still holding the trigger";
    Up(0, at + Vector2(12, -6));
}

}  // namespace
}  // namespace kestrel::test
