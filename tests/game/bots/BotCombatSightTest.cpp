// How bots find their enemies: sight, the close-range check and a dead target.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/bots/combat/LookDecision.h"
#include "game/bots/combat/NearEnemyDecision.h"
#include "game/bots/combat/TargetDeadDecision.h"
#include "game/combat/health/HealthManager.h"
#include "game/foundation/GameInfo.h"
#include "tests/game/bots/BrainSceneTest.h"

namespace kestrel {
namespace {

// Keeps one bot of each side in play and parks every other body far away, so that no third
// character can be seen or chosen unless a test brings it back.
class BotCombatSightTest : public test::BrainSceneTest {
protected:
    void SetUp() override {
        BrainSceneTest::SetUp();
        viewer = BotId(Team::CT, 0);
        enemy = BotId(Team::T, 0);
        ParkAllBut({viewer, enemy});
    }
    // The mode is set on the shared GameInfo, not on the fixture. Without this reset a gun game
    // row that stops early would leave the shorter sight range to the next test.
    void TearDown() override {
        GameInfo::Get().gameMode = GameMode::Classic;
        BrainSceneTest::TearDown();
    }

    // Actor ids, not pointers; -1 is also what BotId() returns when a side has no such bot.
    int viewer = -1, enemy = -1;
};

TEST_F(BotCombatSightTest, SightReachesThirtyMetresInClassicAndFourteenInGunGameAndWallsBlockIt) {
    // The open rows differ only in mode and gap: 20 m lies between the two ranges, so it is seen
    // in classic and missed in gun game. Both crate rows are under 8 m long, well inside the
    // classic range, so distance cannot explain the row that fails.
    const struct {
        const char* what;
        GameMode mode;
        engine::Vector3 viewerFeet, enemyFeet;
        bool seen;
    } cases[] = {
        {"20 m in the open, classic", GameMode::Classic, {-10, 0, kOpenLineZ}, {10, 0, kOpenLineZ}, true},
        {"20 m in the open, gun game", GameMode::GunGame, {-10, 0, kOpenLineZ}, {10, 0, kOpenLineZ}, false},
        {"12 m in the open, gun game", GameMode::GunGame, {-10, 0, kOpenLineZ}, {2, 0, kOpenLineZ}, true},
        {"32 m in the open, classic", GameMode::Classic, {-16, 0, kOpenLineZ}, {16, 0, kOpenLineZ}, false},
        // A 2.2 m crate stands at (14, -26).
        {"behind the crate", GameMode::Classic, {14, 0, -29.5f}, {14, 0, -22.5f}, false},
        {"beside the crate", GameMode::Classic, {14, 0, -29.5f}, {17, 0, -22.5f}, true},
    };
    for (const auto& c : cases) {
        GameInfo::Get().gameMode = c.mode;
        Teleport(viewer, c.viewerFeet);
        Teleport(enemy, c.enemyFeet);
        StateController* brain = Brain(viewer);
        // The rows share one brain. Row one leaves the enemy as its target and row two expects
        // none, so an old target must not carry over.
        brain->aimTarget.Reset();
        // A new object for each row, because a LookDecision keeps its list of visible enemies and
        // may use it again instead of looking anew.
        auto look = std::make_shared<LookDecision>();
        EXPECT_EQ(look->IsCharacterVisible(*brain, *Body(enemy)), c.seen) << c.what;
        EXPECT_EQ(look->Decide(*brain), c.seen) << c.what;
        EXPECT_EQ(brain->aimTarget.Get(), c.seen ? Body(enemy) : nullptr) << c.what;
    }
}

TEST_F(BotCombatSightTest, TheNearestOfTheVisibleEnemiesBecomesTheTarget) {
    int second = BotId(Team::T, 1);
    Place(viewer, 0);
    // The enemies stand on opposite sides, 12 m and 8 m away. The nearer one is placed last and
    // has the higher index, so taking the first bot of the side would fail.
    Place(enemy, 12);
    Place(second, -8);
    StateController* brain = Brain(viewer);
    auto look = std::make_shared<LookDecision>();
    ASSERT_TRUE(look->Decide(*brain));
    EXPECT_EQ(brain->aimTarget.Get(), Body(second));
    EXPECT_EQ(look->possibleEnemies.size(), 2u);
}

TEST_F(BotCombatSightTest, BotsUsingOneSightObjectShareTheListOfVisibleEnemies) {
    int blind = BotId(Team::CT, 1);
    Place(viewer, -10);
    Place(enemy, 0);
    // In the north-east yard, more than 30 m from every enemy.
    Teleport(blind, {25, 0, 30});
    StateController* seeing = Brain(viewer);
    StateController* notSeeing = Brain(blind);
    auto look = std::make_shared<LookDecision>();
    int borrowed = 0, rebuilt = 0;
    // Each round the seeing bot goes first and must find the enemy, also after a turn in which the
    // blind bot found none. The blind bot can then get a target only from the list left in the
    // shared object.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(look->Decide(*seeing));
        notSeeing->aimTarget.Reset();
        if (look->Decide(*notSeeing)) {
            EXPECT_EQ(notSeeing->aimTarget.Get(), Body(enemy));
            ++borrowed;
        } else {
            ++rebuilt;
        }
    }
    // The list is rebuilt with a chance of 0.7, else the other bot's list is used.
    EXPECT_GE(borrowed, 15);
    // A share of 0.3 gives about 30 borrowed lists in 100 rounds, with a standard deviation near
    // 4.6. The bounds lie 15 away on each side, so chance alone rarely breaks them.
    EXPECT_LE(borrowed, 45);
}

TEST_F(BotCombatSightTest, OnlyAnEnemyWithinThreeMetresIsNear) {
    const struct {
        float gap;
        bool near;
    } cases[] = {{2.5f, true}, {3.5f, false}};
    for (const auto& c : cases) {
        Place(viewer, 0);
        Place(enemy, c.gap);
        StateController* brain = Brain(viewer);
        // The target is set beforehand so that the 3.5 m row proves that a "no" also clears it.
        brain->aimTarget.Reset(Body(enemy));
        EXPECT_EQ(NearEnemyDecision().Decide(*brain), c.near) << c.gap;
        EXPECT_EQ(brain->aimTarget.Get(), c.near ? Body(enemy) : nullptr) << c.gap;
    }
}

TEST_F(BotCombatSightTest, ADeadTargetIsForgotten) {
    StateController* brain = Brain(viewer);
    TargetDeadDecision targetDead;
    brain->aimTarget.Reset(Body(enemy));
    EXPECT_FALSE(targetDead.Decide(*brain));
    EXPECT_EQ(brain->aimTarget.Get(), Body(enemy));

    Kill(enemy, viewer);
    EXPECT_TRUE(targetDead.Decide(*brain));
    EXPECT_EQ(brain->aimTarget.Get(), nullptr);
    // The call before has cleared the target, so this one starts from an empty reference.
    EXPECT_TRUE(targetDead.Decide(*brain)) << "no target counts as dead";
}

TEST_F(BotCombatSightTest, ATargetWithoutHealthIsReportedAndKept) {
    StateController* brain = Brain(viewer);
    CharacterBehaviour* target = Body(enemy);
    brain->aimTarget.Reset(target);
    engine::Destroy(target->GetComponent<HealthManager>());
    // Must exist before Decide() runs, or the message would be logged with nothing capturing it.
    engine::LogCapture log;
    EXPECT_FALSE(TargetDeadDecision().Decide(*brain));
    EXPECT_TRUE(log.Contains("Assign a health manager to " + brain->GetGameObject()->Name()));
    // Missing health is not treated as death: the answer is false and the target stays, whereas a
    // dead target is cleared.
    EXPECT_EQ(brain->aimTarget.Get(), target);
}

}  // namespace
}  // namespace kestrel
