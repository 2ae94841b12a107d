// A level change of the local player hands it that level's weapon, on the real body of a match
// scene: the rules object stands alone here (no room), where the local player's actor id is 0.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/combat/body/Character.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/multiplayer/rules/MpGunGameRoundManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

class MpGunGameLadderTest : public test::MatchSceneTest {};

TEST_F(MpGunGameLadderTest, TheLocalPlayersNewLevelAddsItsWeaponAndTheLevelPastTheLastAddsNone) {
    StartGunGame(Team::CT);
    auto* rules = engine::GameObject::Create("OnlineRules")->AddComponent<MpGunGameRoundManager>();
    auto* inventory = dynamic_cast<Inventory*>(Player()->GetInventory());
    ASSERT_NE(inventory, nullptr);
    const int carried = inventory->GetWeaponsCount();

    rules->UpdatePlayerGGLevel(0, 7);
    EXPECT_EQ(Record(0)->ggLevel, 7);
    ASSERT_EQ(inventory->GetWeaponsCount(), carried + 1);
    EXPECT_EQ(inventory->weapons.back()->weaponInfo->id, "rifle2");

    rules->UpdatePlayerGGLevel(0, 16);
    EXPECT_EQ(inventory->GetWeaponsCount(), carried + 1);
    EXPECT_EQ(Record(0)->ggLevel, 16);
    EXPECT_TRUE(rules->CheckEndGame());
}

}  // namespace
}  // namespace kestrel
