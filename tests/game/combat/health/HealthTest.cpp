/*
 * Drives damage through a running match and checks health, armour, records, corpses and the
 * feedback on screen. The fixture starts as CT and keeps the actor ids of one enemy and one team
 * mate; the local player is actor 0. Ids are kept instead of bodies because a death takes the body
 * away while the record stays. Tests hit actors by id, then step time where an effect is spread
 * over frames.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/combat/body/Character.h"
#include "game/combat/drops/DroppedWeapon.h"
#include "game/combat/health/HealthManager.h"
#include "game/foundation/Util.h"
#include "game/hud/feed/DamageEffect.h"
#include "game/hud/feed/KillInfoItem.h"
#include "game/hud/feed/KillsListManager.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

class HealthTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StartMatch(Team::CT);
        enemy = Side(Team::T)[0]->actorId;
        mate = Side(Team::CT)[1]->actorId;
    }
    int enemy = -1, mate = -1;
};

TEST_F(HealthTest, ArmourAndHeadshotsOnTheLocalPlayer) {
    struct Case {
        const char* name;
        float armor, fullArmor;
        bool headshot;
        int lost;
        float armorLeft;
    };
    // Each stage is truncated before the next: 30 * 0.85 gives 25, then 25 * 1.7 gives 42, where a
    // single product would give 43. Armour wears by 0.25 in both armour rows, so the wear follows
    // the 25 and not the headshot's 42.
    const Case cases[] = {
        {"no armour", 0, 0, false, 30, 0},
        {"armour", 1, 0, false, 25, 0.75f},      // truncate(30 * 0.85)
        {"armour, head", 1, 0, true, 42, 0.75f},  // truncate(25 * 1.7)
        {"full armour", 0, 1, false, 21, 0},      // truncate(30 * 0.7)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto me = Record(0);
        me->armorValue = c.armor;
        me->fullArmorValue = c.fullArmor;
        HealthManager* health = Health(0);
        // The cases share one player and their losses add up to 118, so without this reset he
        // would die on the way.
        health->health = 100;
        Damage(0, 30, enemy, c.headshot);
        EXPECT_EQ(health->health, 100 - c.lost);
        EXPECT_FLOAT_EQ(me->armorValue, c.armorLeft);
    }
}

TEST_F(HealthTest, BotsIgnoreArmourAndTeamMatesButNeverTheWorld) {
    // With armour counted the hit would take 25; the bot loses the full 30.
    Record(enemy)->armorValue = 1;
    Damage(enemy, 30, 0);
    EXPECT_EQ(Health(enemy)->health, 70);
    Damage(mate, 30, 0);
    EXPECT_EQ(Health(mate)->health, 100);
    // Shooter -1 is no actor and so has no team, which is why the mate is hurt this time.
    Damage(mate, 30, -1);
    EXPECT_EQ(Health(mate)->health, 70);
}

TEST_F(HealthTest, AKillIsReportedOnceRagdollsTheBotAndDropsItsWeapon) {
    CharacterBehaviour* body = Body(enemy);
    engine::Ref<engine::GameObject> corpse(body->GetGameObject());
    // Taken before the kill because the body can no longer be found by actor id afterwards, and
    // the late hit still needs it.
    HealthManager* health = Health(enemy);
    Kill(enemy, 0, true);
    health->OnDamage(50, 0, false);  // a late hit on the corpse: no second death
    auto victim = Record(enemy);
    EXPECT_EQ(victim->deaths, 1);
    EXPECT_TRUE(victim->dead);
    EXPECT_TRUE(victim->weapons.empty());
    EXPECT_EQ(Record(0)->kills, 1);
    EXPECT_EQ(Record(0)->headshots, 1);
    EXPECT_EQ(Body(enemy), nullptr);
    ASSERT_TRUE(corpse) << "the ragdoll stays 2 s";
    EXPECT_EQ(corpse->GetComponent<CharacterBehaviour>(), nullptr);
    EXPECT_EQ(engine->FindObjectsOfType<DroppedWeapon>().size(), 1u);
    auto* feed = KillsListManager::get();
    ASSERT_NE(feed, nullptr);
    auto lines = feed->GetGameObject()->GetComponentsInChildren<KillInfoItem>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->killer->GetText(), Record(0)->nickname);
    EXPECT_EQ(lines[0]->killed->GetText(), victim->nickname);
    EXPECT_TRUE(lines[0]->headshot->ActiveSelf());
    // The ragdoll falls: the torso, and the body mesh riding on it, come down.
    engine::GameObject* torso = Util::GetChildWithName(corpse.Get(), "Torso");
    ASSERT_NE(torso, nullptr);
    float standing = torso->GetTransform()->Position().y;
    StepSeconds(1);
    // The margin of 0.3 tells a real fall from a small settling of the joints.
    EXPECT_LT(torso->GetTransform()->Position().y, standing - 0.3f);
    EXPECT_EQ(torso->GetComponentInChildren<engine::MeshRenderer>()->GetGameObject()->Name(), "TorsoMesh");
    // Together 2.1 s have passed, beyond the corpse's 2 s, and the feed line has expired as well.
    StepSeconds(1.1f);
    EXPECT_FALSE(corpse);
    EXPECT_TRUE(feed->GetGameObject()->GetComponentsInChildren<KillInfoItem>().empty());
}

TEST_F(HealthTest, FallingOutOfTheMapKillsWithTheBombAsKiller) {
    // No shooter is involved, so the feed shows "bomb" as the killer and the local player's kills
    // stay at 0.
    Teleport(enemy, {0, -60, 0});
    StepFrames(3);
    EXPECT_TRUE(Record(enemy)->dead);
    auto lines = KillsListManager::get()->GetGameObject()->GetComponentsInChildren<KillInfoItem>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->killer->GetText(), "bomb");
    EXPECT_EQ(Record(0)->kills, 0);
}

TEST_F(HealthTest, TheDamageFlashScalesWithTheHit) {
    auto* flash = DamageEffect::get();
    ASSERT_NE(flash, nullptr);
    // The peak is damage / 15: 5 gives a third and 30 gives 2, which the comparison caps at 1
    // because alpha goes no higher.
    for (auto [damage, peak] : {std::pair{5, 1.f / 3}, std::pair{30, 2.f}}) {
        SCOPED_TRACE(damage);
        flash->ShowDamageEffect(damage);
        StepSeconds(0.1f);
        EXPECT_NEAR(flash->canvasGroup->Alpha(), std::min(peak, 1.f), 0.03f);
        // By 0.7 s the flash has faded out, so the second case starts from a clear screen.
        StepSeconds(0.6f);
        EXPECT_NEAR(flash->canvasGroup->Alpha(), 0, 1e-3f);
    }
}

TEST_F(HealthTest, TheLocalPlayersDeathRemovesTheBodyAndShowsTheSpectatorPanel) {
    Kill(0, enemy);
    StepFrames(1);
    EXPECT_EQ(Player(), nullptr);
    EXPECT_TRUE(Record(0)->dead);
    EXPECT_EQ(Record(enemy)->kills, 1);
    EXPECT_EQ(DamageEffect::get(), nullptr) << "the match interface made way for the spectator panel";
}

}  // namespace
}  // namespace kestrel
