// The online weapon ladder between clients in one process against the room service on loopback.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "game/match/GameResultsHolder.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/rules/MpGunGameRoundManager.h"
#include "tests/game/multiplayer/rules/OnlineRoom.h"

namespace kestrel {
namespace {

using test::RoomMember;

// Counts how often the match's end reaches this client.
struct CountingGunGame : MpGunGameRoundManager {
    void OnGameEnd() override {
        ++ends;
        MpGunGameRoundManager::OnGameEnd();
    }
    int ends = 0;
};

class MpGunGameRulesTest : public test::OnlineRulesTest {
protected:
    void Players(std::initializer_list<std::pair<const char*, Team>> players) {
        for (const auto& [name, team] : players) Join(name, team, GameMode::GunGame);
        StartMatch<MpGunGameRoundManager>();
        ASSERT_TRUE(RunUntil([&] {
            for (const auto& m : members)
                if (m->roster->spawns != 1) return false;
            return true;
        }));
    }
    // The level a client sees for a player.
    int LevelSeen(RoomMember& viewer, int actor) { return Extensions::GetGGLevel(*viewer.Client().FindPlayer(actor)); }
};

TEST_F(MpGunGameRulesTest, TheKillThatReachesThreeLeavesTheLevelTheNextRaisesIt) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = *members[0];
    RoomMember& bo = *members[1];
    const int killer = ana.Actor();
    for (int kill = 1; kill <= 4; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ReportDeath(bo, &ana, kill == 1);
        ASSERT_TRUE(RunUntil([&] { return ana.roster->Record(killer)->kills == kill && bo.roster->Record(killer)->kills == kill; }, 3));
        RunFor(0.5f);
        const int level = kill <= 3 ? 1 : 2;
        EXPECT_EQ(LevelSeen(bo, killer), level);
        EXPECT_EQ(ana.roster->Record(killer)->ggLevel, level);
        EXPECT_EQ(bo.roster->Record(killer)->ggLevel, level);
    }
    EXPECT_EQ(ana.roster->Record(killer)->headshots, 1);
    EXPECT_EQ(ana.roster->Record(killer)->coins, 1000) << "no coins for kills online in gun game";
    // The victim comes back 2 s after each death; the killer never went.
    RunFor(2.5f);
    EXPECT_EQ(bo.roster->respawns, 4);
    EXPECT_EQ(ana.roster->respawns, 0);
    EXPECT_FALSE(ana.Rules<MpGunGameRoundManager>()->IsGameEnded());
}

TEST_F(MpGunGameRulesTest, ASideGoneEndsTheMatchAtTheNextDeath) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = *members[0];
    const int bo = members[1]->Actor();
    {
        engine::Engine::Scope scope(*members[1]->engine);
        members[1]->manager->LeaveRoom();
    }
    ASSERT_TRUE(RunUntil([&] { return ana.roster->Record(bo)->isLeftRoom; }, 3));
    RunFor(1);
    EXPECT_TRUE(ana.Client().InRoom()) << "the leave alone ends nothing";
    ReportDeath(ana, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !ana.Client().InRoom(); }, 3));
    EXPECT_TRUE(ana.Rules<MpGunGameRoundManager>()->IsGameEnded());
}

TEST_F(MpGunGameRulesTest, TheEndReachesEveryClientOnceAlsoOneThatJoinsLate) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = *members[0];
    RoomMember& bo = *members[1];
    RoomMember& cy = Connect("Cy", GameMode::GunGame);
    AddMatchObjects<CountingGunGame>(cy);
    bo.frozen = true;
    {
        // Ana's level change passing the last rung, as the roster hands it on.
        engine::Engine::Scope scope(*ana.engine);
        ana.Rules<MpGunGameRoundManager>()->UpdatePlayerGGLevel(ana.Actor(), 16);
    }
    ASSERT_TRUE(RunUntil([&] { return !ana.Client().InRoom(); }, 3));
    EXPECT_TRUE(ana.Rules<MpGunGameRoundManager>()->IsGameEnded());

    // The service keeps the end for those who join after it was sent.
    {
        // Joined and gone within a frame, as the end arrives with the room.
        engine::Engine::Scope scope(*cy.engine);
        cy.manager->JoinRoom(roomName);
    }
    ASSERT_TRUE(RunUntil([&] { return cy.Rules<CountingGunGame>()->IsGameEnded(); }, 3));
    RunFor(1);
    EXPECT_EQ(cy.Rules<CountingGunGame>()->ends, 1);
    EXPECT_FALSE(cy.Client().InRoom());

    bo.frozen = false;
    ASSERT_TRUE(RunUntil([&] { return !bo.Client().InRoom(); }, 3));
    EXPECT_TRUE(bo.Rules<MpGunGameRoundManager>()->IsGameEnded());
    engine::Engine::Scope scope(*bo.engine);
    EXPECT_EQ(GameResultsHolder::Get().playersDatas.size(), 2u);
}

}  // namespace
}  // namespace kestrel
