/*
 * Checks grenade damage first as a plain function of distance, then through a real blast in a
 * match. The fixture starts the match as CT, and ThrowAt names the local player as thrower, whose
 * side the blast must spare. One test sets the blast off by hand; the other lets the fuse run down
 * in stepped time.
 */
#include <gtest/gtest.h>

#include "game/combat/body/Character.h"
#include "game/combat/grenades/GrenadeScript.h"
#include "game/combat/health/HealthManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

using engine::Vector3;

TEST(GrenadeDamage, FallsOffWithDistance) {
    const std::pair<float, int> cases[] = {{0, 150}, {3, 78}, {5, 42}, {10, 13}, {24, 2}};
    for (auto [distance, damage] : cases) EXPECT_EQ(GrenadeScript::DamageAt(distance), damage) << distance;
}

class GrenadeTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StartMatch(Team::CT);
    }
    // Gives null when the template yields no object or no grenade script, so callers assert on the
    // result first.
    GrenadeScript* ThrowAt(const Vector3& position) {
        engine::GameObject* go = engine::Instantiate(GrenadeScript::kTemplate, position, engine::Quaternion(1, 0, 0, 0));
        auto* grenade = go ? go->GetComponent<GrenadeScript>() : nullptr;
        if (grenade) grenade->SetThrower(Player());
        return grenade;
    }
};

TEST_F(GrenadeTest, TheBlastHurtsEachEnemyOnceByDistanceAndSparesTheThrowersSide) {
    int enemy = Side(Team::T)[0]->actorId;
    int mate = Side(Team::CT)[1]->actorId;
    // The enemy stands 3 m from the centre and loses 78. The mate and the thrower stand only 1 m
    // away, so distance cannot explain their full health.
    Vector3 centre = Body(enemy)->GetTransform()->Position() + Vector3(0, 0, 3);
    Teleport(mate, centre + Vector3(1, 0, 0));
    Teleport(0, centre + Vector3(-1, 0, 0));
    GrenadeScript* grenade = ThrowAt(centre);
    ASSERT_NE(grenade, nullptr);
    grenade->Explode();  // many limb colliders, one hit
    ASSERT_NE(Health(enemy), nullptr);
    EXPECT_EQ(Health(enemy)->health, 100 - 78);
    EXPECT_EQ(Health(mate)->health, 100);
    EXPECT_EQ(Health(0)->health, 100);
}

TEST_F(GrenadeTest, TheFuseRunsOutAfterFiveSeconds) {
    Vector3 far = Player()->GetTransform()->Position() + Vector3(0, 40, 0);
    GrenadeScript* grenade = ThrowAt(far);
    ASSERT_NE(grenade, nullptr);
    engine::Ref<GrenadeScript> ref(grenade);
    // 4.9 s and then 5.1 s lie on either side of the fuse's end.
    StepSeconds(4.9f);
    EXPECT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace kestrel
