// Bots shooting: aim, rate of fire, damage, the shared shooting delay and the reaction to a hit.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/bots/combat/AttackAction.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "tests/game/bots/BrainSceneTest.h"

namespace kestrel {
namespace {

// Leaves two bots in play, the shooter at -6 and the target at 4 on the same line, with the others
// parked so that no one else fires or gets hit.
class BotCombatAttackTest : public test::BrainSceneTest {
protected:
    void SetUp() override {
        BrainSceneTest::SetUp();
        shooter = BotId(Team::CT, 0);
        target = BotId(Team::T, 0);
        ParkAllBut({shooter, target});
        Place(shooter, -6);
        Place(target, 4);
        // The target outlives every burst.
        Health(target)->health = 1000000;
    }
    WeaponBehaviour* Weapon(int actorId) const { return Body(actorId)->GetInventory()->GetEquipped(); }
    // Error rate and target are set before the state is entered, so the attack begins with both in
    // place. It may be called again on a bot that is already attacking; that starts a new burst.
    void Attack(int actorId, int aimAt) {
        StateController* brain = Brain(actorId);
        brain->classStats.shotErrorRate = 0;
        brain->aimTarget.Reset(Body(aimAt));
        Enter(brain, "Attack");
    }
    // A running total over all bots, so tests compare the difference between two readings.
    int ShotsHeard() const { return ShotSoundManager::get()->PlayedCount(); }

    int shooter = -1, target = -1;
};

TEST_F(BotCombatAttackTest, WithoutAimErrorEveryShotHitsForSeventyToAHundredPercent) {
    ASSERT_TRUE(ShotSoundManager::get());
    Attack(shooter, target);
    EXPECT_EQ(Brain(shooter)->nav->AngularSpeed(), 0) << "the attack turns the body itself";
    int damage = Weapon(shooter)->weaponInfo->damage;
    // The lower bound is cut to a whole number like the damage itself: a weapon with 33 damage
    // gives 23.1, so body hits from 23 to 33 pass.
    int lowest = static_cast<int>(0.7f * static_cast<float>(damage));
    int heard = ShotsHeard(), hits = 0, bodyShots = 0;
    const int counted = Record(shooter)->shots;
    int health = Health(target)->health;
    for (int frame = 0; frame < 240; ++frame) {
        // Health is read after each single frame so that a drop stands for one shot. Longer steps
        // could merge two hits into one large amount that fits neither range.
        StepFrames(1);
        int now = Health(target)->health;
        if (now == health) continue;
        int dealt = health - now;
        health = now;
        ++hits;
        bool body = dealt >= lowest && dealt <= damage;
        bool head = dealt >= HealthManager::HeadshotDamage(lowest) && dealt <= HealthManager::HeadshotDamage(damage);
        EXPECT_TRUE(body || head) << dealt << " of " << damage;
        bodyShots += body;
    }
    EXPECT_GE(hits, 5);
    // As many sounds as health drops means that no shot missed.
    EXPECT_EQ(hits, ShotsHeard() - heard);
    EXPECT_EQ(Record(shooter)->shots - counted, hits) << "every shot counts in the bot's record";
    EXPECT_GT(bodyShots, 0);
    EXPECT_EQ(Health(target)->deathHandled, false);
}

TEST_F(BotCombatAttackTest, EachAttackDrawsABurstOfHalfToJustUnderTheMaximum) {
    StateController* brain = Brain(shooter);
    std::set<int> bursts;
    for (int i = 0; i < 80; ++i) {
        // A leftover count is planted so that the zero below shows that entering the attack resets
        // it.
        brain->variables.currentShots = 9;
        Attack(shooter, target);
        bursts.insert(static_cast<int>(brain->variables.shotsInRound));
        EXPECT_EQ(brain->variables.currentShots, 0);
    }
    // The drawn size is cut to an int, so 6.9 would count as 6. Eighty draws are meant to bring up
    // all four sizes, and any size outside them fails too.
    EXPECT_EQ(bursts, (std::set<int>{3, 4, 5, 6}));
}

TEST_F(BotCombatAttackTest, ShotsPerSecondFollowTheWeaponsRateAndTheFrameTime) {
    Attack(shooter, target);
    float rate = Weapon(shooter)->GetRateOfFire() / AttackAction::kRateDivisor;
    std::vector<float> measured;
    for (float dt : {1.f / 60, 1.f / 30}) {
        // One second runs at the new frame time before counting, so a cycle begun at the old one
        // does not distort the result.
        StepSeconds(1, dt);
        int before = ShotsHeard();
        StepSeconds(3, dt);
        // A shot, frames until the timer passes 0.1 s + 2 frames, one frame to reset.
        float framesToReset = std::ceil((2 * dt + 0.1f) / (rate * dt));
        // With a rate of 1.5, frames of 1/60 s need 6 frames to reset and 7 per shot, about 25.7
        // shots in 3 s. Frames of 1/30 s need 4 and 5, which gives 18.
        float expected = 3 / ((framesToReset + 1) * dt);
        // The window can open or close in mid-cycle, which shifts the count by up to one shot; the
        // extra hundredth absorbs rounding.
        EXPECT_NEAR(ShotsHeard() - before, expected, 1.01f) << "frame time " << dt;
        measured.push_back(static_cast<float>(ShotsHeard() - before));
    }
    EXPECT_GT(measured[0], measured[1]) << "shorter frames fire faster";
}

TEST_F(BotCombatAttackTest, ABotEnteringTheAttackHoldsTheFireOfEveryBotSharingIt) {
    int second = BotId(Team::CT, 1);
    Place(second, -6, kOpenLineZ - 3);
    Attack(shooter, target);
    StepSeconds(1.2f);
    // A reference, so later reads show the first bot's live values, while timer and fired below
    // are copies to compare against. The first bot must already have fired, or an unchanged zero
    // would look like a held burst.
    auto& shots = Brain(shooter)->variables;
    ASSERT_GT(shots.currentShots, 0);

    Attack(second, target);
    float timer = shots.shotTimer, fired = shots.currentShots;
    // The first bot has to stay frozen through 0.45 s and be running again by 0.95 s, so the
    // shared delay has to end between the two.
    StepSeconds(0.45f);
    EXPECT_EQ(shots.shotTimer, timer);
    EXPECT_EQ(shots.currentShots, fired);
    StepSeconds(0.5f);
    EXPECT_NE(shots.shotTimer, timer) << "fires again once the delay passed";
}

TEST_F(BotCombatAttackTest, AHitBotTurnsToTheShooterAndForgetsItAfterOneAndAHalfSeconds) {
    StateController* victim = Brain(target);
    Body(target)->GetTransform()->SetRotation(engine::math::Euler(0, 90, 0));  // back to the shooter
    Health(target)->health = 100;
    Damage(target, 1, shooter);
    EXPECT_EQ(victim->variables.currentDamageFromActorId, shooter);

    StepSeconds(0.45f);
    ASSERT_EQ(victim->currentState, graph->FindState("CheckDamage"));
    StepSeconds(0.75f);
    engine::Transform* body = Body(target)->GetTransform();
    engine::Vector3 toShooter = glm::normalize(Body(shooter)->GetTransform()->Position() - body->Position());
    // A dot product above 0.99 allows about 8 degrees between the facing and the shooter.
    EXPECT_GT(glm::dot(body->Forward(), toShooter), 0.99f);
    EXPECT_NEAR(body->Up().y, 1, 1e-4f) << "stays upright";
    EXPECT_EQ(victim->variables.currentDamageFromActorId, shooter);

    // The check above came 1.2 s after the hit, inside the memory of 1.5 s. This step brings it to
    // 2.4 s, past the limit even if the time runs only from entering CheckDamage.
    StepSeconds(1.2f);
    EXPECT_EQ(victim->variables.currentDamageFromActorId, -1);
    EXPECT_EQ(victim->currentState, graph->startState);
}

}  // namespace
}  // namespace kestrel
