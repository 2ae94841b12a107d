/*
 * Checks the gun-game ladder: how kills turn into levels and levels into weapons. The plain tests
 * call the static lookups alone, while the fixture test needs the match scene's catalogue and the
 * bots' inventory order.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/bots/BotTemplate.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/match/gungame/GGLevelsManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

TEST(GunGameLadderTest, ThreeKillsALevelAndKill45PassesTheLast) {
    // The level is kills / 3 + 1 in whole numbers: 44 gives 15, and 45 gives 16, one past the last
    // weapon.
    const struct {
        int kills, level;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {42, 15}, {44, 15}, {45, 16}};
    for (const auto& c : cases) EXPECT_EQ(GGLevelsManager::GetLevelByKills(c.kills), c.level) << c.kills;
}

TEST(GunGameLadderTest, LevelsOutsideTheLadderGiveItsEnds) {
    // Levels below the ladder also get its last weapon, not the first one.
    for (int level : {0, 16, -3}) {
        EXPECT_EQ(GGLevelsManager::GetWeaponIdByLevel(level), "pistol4") << level;
        EXPECT_EQ(GGLevelsManager::GetGGWeaponIndexByLevel(level), 4) << level;
    }
}

// Against the real catalogue: every level resolves to a record (the rifles by their record ids),
// and the bots' ladder index points at that same record in the bot's inventory order.
class GunGameLadderCatalogueTest : public test::MatchSceneTest {};

TEST_F(GunGameLadderCatalogueTest, EveryLevelResolvesAndMatchesTheBotsInventory) {
    // Needs an entry for each level, as the loop runs to levelsCount and indexes this array with
    // level - 1.
    const char* expected[] = {"smg1",    "smg2",    "smg3",    "smg4",    "smg5",
                              "rifle1",  "rifle2",  "rifle3",  "sniper1", "sniper2",
                              "sniper3", "pistol1", "pistol2", "pistol3", "pistol4"};
    auto botInventory = BotTemplate::InventoryOrder();
    for (int level = 1; level <= GGLevelsManager::levelsCount; ++level) {
        SCOPED_TRACE(level);
        auto weapon = GGLevelsManager::GetWeaponByLevel(level);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->id, expected[level - 1]);
        int index = GGLevelsManager::GetGGWeaponIndexByLevel(level);
        // An assertion, because the next line subscripts the inventory with this index.
        ASSERT_LT(index, static_cast<int>(botInventory.size()));
        EXPECT_EQ(botInventory[index]->id, weapon->id);
    }
}

}  // namespace
}  // namespace kestrel
