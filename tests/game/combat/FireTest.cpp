/*
 * Checks when a held or tapped trigger produces a shot, and what a shot does to ammunition,
 * counters and projectiles. Presses are injected and frames stepped, then results are read from
 * the player record, the equipped weapon and the projectiles in the scene. Spawn waits longer than
 * the slowest firing interval, so the first press in a test is not held back by it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/combat/weapons/Projectile.h"
#include "game/foundation/PlayerData.h"
#include "tests/game/combat/CombatScene.h"

namespace kestrel::test {
namespace {

using engine::Vector3;

class FireTest : public CombatScene {};

TEST_F(FireTest, TheBodySpawnsWithTheDefaultPistolInHand) {
    ASSERT_TRUE(Spawn());
    ASSERT_TRUE(Equipped());
    EXPECT_EQ(Equipped()->weaponInfo->id, "pistol1");
    EXPECT_EQ(Equipped()->GetAmmunitionCurrent(), 15);
    EXPECT_EQ(PlayerHolder::Get().player.Get(), character);
    EXPECT_TRUE(character->IsCursorLocked());
    EXPECT_EQ(character->playerData->weapons.size(), 1u) << "the default weapon joins the record";
}

TEST_F(FireTest, HoldingFireShootsAtTheRateOfFireOfAnAutomaticAndOnceForASemiAutomatic) {
    struct Case {
        const char* id;
        // A range, because firing happens on whole frames. At about 1/60 s a frame, 0.1 s is six
        // frames; as the gap must be longer, rifle2 fires every six or seven frames, which gives 9
        // or 10 shots in 60.
        int minShots, maxShots;
    } cases[] = {
        {"rifle2", 8, 10},  // 600 rpm: a shot only after more than 0.1 s
        {"smg1", 12, 15},   // 900 rpm
        {"pistol1", 1, 1},  // semi-automatic: the press fires, holding adds nothing
        {"sniper3", 1, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Spawn({0, 0, 0}, c.id)) << c.id;
        ASSERT_EQ(Equipped()->weaponInfo->id, c.id);
        float interval = 60.f / Equipped()->GetRateOfFire();
        Press("Fire");
        // A negative start marks that there is no earlier reading, so the first frame is not
        // compared with anything.
        float previous = -1;
        for (int frame = 0; frame < 60; ++frame) {
            StepFrames(1);
            float shot = character->GetLastShotTime();
            if (shot != previous && previous > 0) {
                EXPECT_GT(shot - previous, interval) << c.id;
            }
            previous = shot;
        }
        Release("Fire");
        StepFrames(1);
        EXPECT_GE(Shots(), c.minShots) << c.id;
        EXPECT_LE(Shots(), c.maxShots) << c.id;
    }
}

TEST_F(FireTest, ASemiAutomaticFiresAgainOnlyAfterItsInterval) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "pistol1"));  // 400 rpm: 0.15 s
    Tap("Fire");
    StepFrames(3);
    Tap("Fire");
    EXPECT_EQ(Shots(), 1) << "pressed again after 0.07 s";
    StepSeconds(0.2f);
    // The refused second press is not saved up: the total is 2, and 15 rounds minus 2 leaves 13.
    Tap("Fire");
    EXPECT_EQ(Shots(), 2);
    EXPECT_EQ(Equipped()->GetAmmunitionCurrent(), 13);
}

TEST_F(FireTest, AnEmptyAutomaticFiresNothingWhileHeldAndClicksWhenPressed) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle1"));
    // Otherwise the empty rifle could reload during the half second and start firing.
    Equipped()->automaticReloadOnEmpty = false;
    Equipped()->FillAmmunition(-100);
    ASSERT_FALSE(Equipped()->HasAmmunition());
    // The last-shot time also moves on a dry click, so it does not prove that a round left; the
    // two shot counters do.
    float before = character->GetLastShotTime();
    Press("Fire");
    StepSeconds(0.5f);
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(character->GetShotsFired(), 0);
    EXPECT_GT(character->GetLastShotTime(), before) << "the press played the dry-fire click";
    Release("Fire");
}

TEST_F(FireTest, TheLastRoundStartsAnAutomaticReloadAfterTheDelayEvenWhileFireIsHeld) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle2"));
    Equipped()->FillAmmunition(-29);  // one round left
    Press("Fire");
    StepFrames(2);
    ASSERT_EQ(Shots(), 1);
    ASSERT_FALSE(Equipped()->HasAmmunition());
    // The reload delay is 0.25 s: after 0.2 s it must not have begun, and a further 0.1 s takes it
    // past the limit.
    StepSeconds(0.2f);
    EXPECT_FALSE(character->IsReloading()) << "waits the weapon's 0.25 s";
    StepSeconds(0.1f);
    EXPECT_TRUE(character->IsReloading());
    Release("Fire");
    StepSeconds(3.f);
    EXPECT_FALSE(character->IsReloading());
    EXPECT_TRUE(Equipped()->IsFull());
}

TEST_F(FireTest, AShotgunShotCreatesOnePelletPerShotCountAndCountsOneShot) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "heavy1"));
    // Taken before the shot so that the difference counts the new pellets alone: eight of them for
    // a single recorded shot.
    size_t before = engine->FindObjectsOfType<Projectile>().size();
    Tap("Fire");
    EXPECT_EQ(engine->FindObjectsOfType<Projectile>().size() - before, 8u);
    EXPECT_EQ(Shots(), 1);
}

TEST_F(FireTest, PelletsLeaveWithinTheSpreadAroundTheView) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "heavy1"));  // 5 degrees of spread
    Tap("Fire");
    Vector3 view = character->GetCameraWorld()->GetTransform()->Forward();
    auto pellets = engine->FindObjectsOfType<Projectile>();
    ASSERT_EQ(pellets.size(), 8u);
    float widest = 0;
    for (auto* p : pellets) {
        float angle = engine::math::Angle(p->GetTransform()->Forward(), view);
        // With up to 5 degrees on both axes the combined angle is about the root of 50, or 7.1
        // degrees, which fits under the 7.5 allowed here.
        EXPECT_LE(angle, 5 * 1.5f);  // the offset is added to pitch and yaw separately
        widest = std::max(widest, angle);
    }
    // A lower bound, since pellets all flying straight ahead would pass the check above.
    EXPECT_GT(widest, 0.5f) << "pellets spread";
}

}  // namespace
}  // namespace kestrel::test
