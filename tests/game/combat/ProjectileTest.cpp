#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/effects/Decal.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/effects/Casing.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/TargetBody.h"

namespace kestrel::test {
namespace {

using engine::Vector3;

class ProjectileTest : public CombatScene {
protected:
    // Pitches the view by `degrees` (positive looks down) and gives the springs time to settle.
    void Pitch(float degrees) {
        character->axisLook = {0, -degrees / (0.05f * 3)};
        StepFrames(1);
        character->axisLook = {0, 0};
        StepSeconds(0.3f);
    }
};

TEST_F(ProjectileTest, AHitDealsBetweenSeventyAndAHundredPercentOfTheWeaponsDamage) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle3"));  // damage 40
    TargetBody* target = TargetBody::Create({0, 0, 6}, Team::T);
    for (int i = 0; i < 12; ++i) {
        Tap("Fire");
        StepSeconds(0.2f);
    }
    const auto& hits = target->Health().hits;
    ASSERT_GE(hits.size(), 10u);
    for (const auto& hit : hits) {
        EXPECT_GE(hit.damage, 28);
        EXPECT_LE(hit.damage, 40);
        EXPECT_EQ(hit.killer, 0);
    }
}

TEST_F(ProjectileTest, ARoundThatLandsAfterItsShooterDiedStillHurtsAsTheShootersWeapon) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "sniper3"));  // damage 80
    TargetBody* target = TargetBody::Create({0, 0, 6}, Team::T);
    Press("Fire");  // the press fires at once
    ASSERT_EQ(engine->FindObjectsOfType<Projectile>().size(), 1u);
    engine::Destroy(character->GetGameObject());
    StepSeconds(0.3f);
    const auto& hits = target->Health().hits;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_GE(hits[0].damage, 56);
    EXPECT_EQ(hits[0].killer, 0);
}

TEST_F(ProjectileTest, AHitMoreThan148AboveTheTargetsFeetIsAHeadshot) {
    struct Case {
        float targetFeetY;
        bool headshot;
    } cases[] = {{0.f, true}, {0.3f, false}};  // the shot flies level at 1.65 m
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Box("Concrete", {0, c.targetFeetY - 0.5f, 6}, {2, 1, 2});
        ASSERT_TRUE(Spawn({0, 0, 0}, "pistol4"));
        TargetBody* target = TargetBody::Create({0, c.targetFeetY, 6}, Team::T);
        // A short capsule so the level shot meets it even when its feet are raised.
        Tap("Fire");
        StepSeconds(0.3f);
        ASSERT_EQ(target->Health().hits.size(), 1u) << c.targetFeetY;
        EXPECT_EQ(target->Health().hits[0].headshot, c.headshot) << c.targetFeetY;
    }
}

TEST_F(ProjectileTest, ATeamMateTakesNoDamageAndTheRoundIgnoresItFromThenOn) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "sniper3"));
    TargetBody* mate = TargetBody::Create({0, 0, 4}, Team::CT);
    mate->GetGameObject()->SetTag("Untagged");  // a "Blood" body would end the round at once
    Press("Fire");  // the press fires at once
    auto rounds = engine->FindObjectsOfType<Projectile>();
    ASSERT_EQ(rounds.size(), 1u);
    auto* round = rounds[0]->GetComponent<engine::Collider>();
    // A round that outlives its impact for a while meets nothing of the mate's again.
    rounds[0]->destroyOnImpact = false;
    rounds[0]->minDestroyTime = rounds[0]->maxDestroyTime = 1;
    StepFrames(3);
    EXPECT_TRUE(mate->Health().hits.empty());
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(round, mate->GetComponent<engine::Collider>()));
}

class DrawnProjectileTest : public ProjectileTest {
protected:
    void SetUp() override {
        drawn = true;
        ProjectileTest::SetUp();
    }
};

TEST_F(DrawnProjectileTest, ARoundThatMeetsASurfaceLeavesTheImpactOfItsTagAndIsGone) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "pistol1"));
    Tap("Fire");  // ahead is the metal wall
    StepSeconds(0.2f);
    EXPECT_TRUE(engine->FindObjectsOfType<Projectile>().empty());
    auto decals = engine->FindObjectsOfType<engine::Decal>();
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_EQ(decals[0]->GetTransform()->Parent()->GetGameObject()->Name(), "impact_metal");
    EXPECT_NEAR(decals[0]->GetTransform()->Position().z, kWallZ, 0.1f);
    // Laid flat on the wall: the mark faces back along its forward, into the wall.
    EXPECT_GT(decals[0]->GetTransform()->Forward().z, 0.99f);

    Pitch(60);  // down at the concrete floor
    Tap("Fire");
    StepSeconds(0.2f);
    bool concrete = false;
    for (auto* d : engine->FindObjectsOfType<engine::Decal>())
        concrete |= d->GetTransform()->Parent()->GetGameObject()->Name() == "impact_concrete";
    EXPECT_TRUE(concrete);
}

TEST_F(ProjectileTest, WithNothingDrawingARoundLeavesNoImpactAndTheGunNoCase) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "pistol1"));
    Tap("Fire");
    StepSeconds(0.2f);
    EXPECT_TRUE(engine->FindObjectsOfType<Projectile>().empty());
    EXPECT_TRUE(engine->FindObjectsOfType<engine::Decal>().empty());
    EXPECT_TRUE(engine->FindObjectsOfType<Casing>().empty());
}

TEST_F(DrawnProjectileTest, ARoundFliesThroughWhatLiesOnTheLayerOfSpentCases) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "pistol1"));
    Box("Concrete", {0, 1.5f, 4}, {4, 4, 0.2f})->SetLayer(Casing::kLayer);
    Tap("Fire");
    StepSeconds(0.2f);
    auto decals = engine->FindObjectsOfType<engine::Decal>();
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_EQ(decals[0]->GetTransform()->Parent()->GetGameObject()->Name(), "impact_metal");
}

TEST_F(ProjectileTest, ARoundThatMeetsNothingIsRemovedAfterItsLifetime) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "pistol1"));
    Pitch(-60);  // into the open sky
    Tap("Fire");
    StepFrames(2);
    EXPECT_EQ(engine->FindObjectsOfType<Projectile>().size(), 1u);
    StepSeconds(3.2f);
    EXPECT_TRUE(engine->FindObjectsOfType<Projectile>().empty());
}

}  // namespace
}  // namespace kestrel::test
