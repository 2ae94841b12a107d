// The online bomb mode between clients in one process against the room service on loopback.
// Every test also holds (TearDown) that the service refused no write of any client: a non-master
// writing "rndrmtm", "rndend", "ctwc" or "twc", or a second win in one round, would be refused.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/foundation/listeners/IOnBombDefused.h"
#include "game/foundation/listeners/IOnBombPlanted.h"
#include "game/match/GameResultsHolder.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/rules/MpClassicRoundManager.h"
#include "tests/game/multiplayer/rules/OnlineRoom.h"

namespace kestrel {
namespace {

using test::RoomMember;

// What the bomb sites and the HUD would hear.
struct BombEar : engine::Behaviour, IOnBombPlanted, IOnBombDefused {
    // Keeps the sites in order of arrival, so a test can compare the whole list and a notice heard
    // twice fails it.
    void OnBombPlanted(Plant plant) override { plants.push_back(plant); }
    void OnBombDefused() override { ++defuses; }
    std::vector<Plant> plants;
    int defuses = 0;
};

// A round-end panel that fails to show the score.
struct BrokenRoundEndPanel : engine::Behaviour, IRoundEndView {
    void UpdateRoundText(int, int, int) override { throw std::runtime_error("no round text"); }
};

class MpClassicRulesTest : public test::OnlineRulesTest {
protected:
    // The first player is CT and the room's master.
    void Players(std::initializer_list<std::pair<const char*, Team>> players) {
        // The order of the list is the order of `members`: the first pair becomes Member(0), the
        // second Member(1).
        for (const auto& [name, team] : players) Join(name, team, GameMode::Classic);
        StartMatch<MpClassicRoundManager>();
        // ASSERT_TRUE leaves the function with a bare return, so this helper has to stay void.
        ASSERT_TRUE(RunUntil([&] { return AllSpawned(1); }));
    }
    // `spawns` counts over the whole match, so AllSpawned(2) means the second round has begun. The
    // comparison is exact: a member that spawned once too often keeps it false, and the wait for
    // it fails.
    bool AllSpawned(int times) {
        for (const auto& m : members)
            if (m->roster->spawns != times) return false;
        return true;
    }
    RoomMember& Member(std::size_t i) { return *members[i]; }
    MpClassicRoundManager& RulesOf(RoomMember& m) { return *m.Rules<MpClassicRoundManager>(); }
    int Remaining(RoomMember& m) {
        return m.With([&] { return RulesOf(m).GetRemainingTime(); });
    }
    bool RoundEnded(RoomMember& m) {
        return m.With([&] { return RulesOf(m).IsRoundEnded(); });
    }
    bool Planted(RoomMember& m) {
        return m.With([&] { return RulesOf(m).IsBombPlanted(); });
    }
    // Frozen members and those out of the room are skipped, since they no longer follow the round
    // and would hold up the wait. With nobody left to ask, the answer is true.
    bool RoundOverEverywhere() {
        for (const auto& m : members)
            if (!m->frozen && m->Client().InRoom() && !RoundEnded(*m)) return false;
        return true;
    }
    int Wins(RoomMember& m, Team team) {
        return m.With([&] { return RulesOf(m).GetTeamWinsCount(team); });
    }
    // The property goes out through the planter's own client, with that member's engine current,
    // so the others learn of the plant from the room and not from a direct call.
    void PlantBomb(RoomMember& planter, kestrel::Plant site) {
        engine::Engine::Scope scope(*planter.engine);
        Extensions::SetBombPlanted(planter.Client(), site);
    }
    void Defuse(RoomMember& defuser) {
        engine::Engine::Scope scope(*defuser.engine);
        Extensions::SetBombDefused(defuser.Client(), true);
    }
    BombEar* AddBombEar(RoomMember& m) {
        engine::Engine::Scope scope(*m.engine);
        return engine::GameObject::Create("BombEar")->AddComponent<BombEar>();
    }
};

// Bo dies right after the spawn, while the clock is near 120. The win may be recorded only once
// ten seconds have passed, and then one kill is followed through score, coins, break and next
// round.
TEST_F(MpClassicRulesTest, NoEliminationInTheFirstTenSecondsThenTheKillEndsTheRoundAndPays) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = Member(0);
    RoomMember& bo = Member(1);
    engine::LogCapture log;
    {
        engine::Engine::Scope scope(*bo.engine);
        engine::GameObject::Create("RoundEndPanel")->AddComponent<BrokenRoundEndPanel>();
    }
    ReportDeath(bo, &ana, true);
    // At 111 only nine of the 120 seconds are gone, so the death is known but must not have ended
    // the round yet.
    ASSERT_TRUE(RunUntil([&] { return Remaining(ana) <= 111 && Remaining(bo) <= 111; }));
    // The two counters are summed so that a win for either side fails the check.
    for (const auto& m : members) EXPECT_EQ(m->journal.NonZeroChanges("ctwc") + m->journal.NonZeroChanges("twc"), 0);

    ASSERT_TRUE(RunUntil([&] { return RoundOverEverywhere(); }, 5));
    for (const auto& m : members) {
        SCOPED_TRACE(m->name);
        EXPECT_EQ(Wins(*m, Team::CT), 1);
        EXPECT_EQ(Wins(*m, Team::T), 0);
        // The last clock value seen before the win has to be below 110, which shows that the kill
        // waited out the ten seconds.
        EXPECT_LE(m->journal.RemainingBefore("ctwc=1"), 109);
    }
    // Each client pays its own player: the kill and the round to the killer, the loss to the victim.
    auto anaRecord = ana.roster->Record(ana.Actor());
    // Start 1000, kill 400, round won 2000: 3400 for Ana. Bo gets 1000 + 1400 = 2400 for the lost
    // round.
    EXPECT_EQ(anaRecord->coins, 1000 + 400 + 2000);
    EXPECT_EQ(anaRecord->headshots, 1);
    EXPECT_EQ(anaRecord->kills, 1);
    EXPECT_EQ(bo.roster->Record(bo.Actor())->coins, 1000 + 1400);
    EXPECT_EQ(bo.roster->Record(bo.Actor())->deaths, 1);

    // The next round comes 6.8 s after the master handled the end, and no body outlives the break.
    ASSERT_TRUE(RunUntil([&] { return AllSpawned(2); }, 10));
    // spawnTimes counts from zero, so [1] is the spawn of the second round. Both times are taken
    // from the master's side.
    const float pause = ana.roster->spawnTimes[1] - ana.journal.TimeOf("ctwc=1");
    EXPECT_GE(pause, 6.8f - 0.01f);
    EXPECT_LE(pause, 6.8f + 0.4f);
    for (const auto& m : members) EXPECT_GE(m->roster->clears, 1) << m->name;
    // One restart for each of the two clients, so Bo's broken panel has not cost him his.
    EXPECT_EQ(log.Count("delayed restart"), 2);
    // The panel's failure is logged and the restart goes on.
    EXPECT_TRUE(log.Contains("(!) RoundEndUiManager.UpdateRoundText() finished with error: no round text"));
    EXPECT_FALSE(RoundEnded(bo));
    EXPECT_GE(Remaining(bo), 118);  // the clock starts again from 120
}

TEST_F(MpClassicRulesTest, TheLastTDyingAfterThePlantLeavesTheRoundToTheDefuse) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = Member(0);
    RoomMember& bo = Member(1);
    BombEar* anaEar = AddBombEar(ana);
    PlantBomb(bo, Plant::B);
    // Both clients have to be on the bomb's shorter clock before the kill, so that the death is
    // judged with the plant already known.
    ASSERT_TRUE(RunUntil([&] { return Remaining(ana) <= 45 && Remaining(bo) <= 45; }));
    EXPECT_EQ(anaEar->plants, std::vector<Plant>{Plant::B});
    EXPECT_TRUE(Planted(ana));

    ReportDeath(bo, &ana);
    // Five seconds give a wrong elimination win time to show, while about 40 remain on the bomb's
    // clock, so the round cannot run out by itself.
    RunFor(5);
    EXPECT_FALSE(RoundEnded(ana)) << "CT must still defuse";
    EXPECT_EQ(ana.journal.NonZeroChanges("ctwc") + ana.journal.NonZeroChanges("twc"), 0);

    Defuse(ana);
    ASSERT_TRUE(RunUntil([&] { return RoundOverEverywhere(); }, 5));
    EXPECT_EQ(anaEar->defuses, 1);
    for (const auto& m : members) {
        EXPECT_EQ(Wins(*m, Team::CT), 1) << m->name;
        EXPECT_EQ(Wins(*m, Team::T), 0) << m->name;
    }
}

// Both deaths fall within the first ten seconds, so both sides are already down when elimination
// first counts. The limit of 20 s is far below the 120 s clock, so a win by time-out cannot pass
// for this one.
TEST_F(MpClassicRulesTest, BothSidesDownGivesTheRoundToCT) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    ReportDeath(Member(1), &Member(0));
    ReportDeath(Member(0), &Member(1));
    ASSERT_TRUE(RunUntil([&] { return RoundOverEverywhere(); }, 20));
    // Time for a second win to show, yet shorter than the 6.8 s break, so the next round has not
    // begun.
    RunFor(2);
    for (const auto& m : members) {
        EXPECT_EQ(m->journal.NonZeroChanges("ctwc"), 1) << m->name;
        EXPECT_EQ(m->journal.NonZeroChanges("twc"), 0) << m->name;
    }
}

TEST_F(MpClassicRulesTest, ATimeOutRecordsExactlyOneWinForCTWithoutABombAndForTWithIt) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    ASSERT_TRUE(RunUntil([&] { return RoundOverEverywhere(); }, 125));
    RunFor(3);
    for (const auto& m : members) {
        EXPECT_EQ(m->journal.NonZeroChanges("ctwc"), 1) << m->name;
        EXPECT_EQ(m->journal.NonZeroChanges("twc"), 0) << m->name;
    }

    ASSERT_TRUE(RunUntil([&] { return AllSpawned(2); }, 10));
    // After 60 s about 60 would remain without a bomb. The wait of 50 s below therefore succeeds
    // only if the plant shortens the clock.
    RunFor(60);
    PlantBomb(Member(1), Plant::A);
    ASSERT_TRUE(RunUntil([&] { return RoundOverEverywhere(); }, 50));
    RunFor(3);
    for (const auto& m : members) {
        // The counts run on from the first round: CT keeps its one win and the explosion adds the
        // first for T.
        EXPECT_EQ(m->journal.NonZeroChanges("ctwc"), 1) << m->name;
        EXPECT_EQ(m->journal.NonZeroChanges("twc"), 1) << m->name;
        EXPECT_LE(m->journal.RemainingBefore("twc=1"), 0) << m->name;
    }
}

TEST_F(MpClassicRulesTest, TheMastersSecondCheckInOneMomentRecordsNoSecondWin) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = Member(0);
    // Past the first ten seconds, so the check below is free to end the round at once.
    ASSERT_TRUE(RunUntil([&] { return Remaining(ana) <= 105; }));
    {
        // The death notice, then a defuse notice and another death handled before the win's echo.
        engine::Engine::Scope scope(*ana.engine);
        ana.roster->Record(Member(1).Actor())->dead = true;
        // The three calls run back to back with no network step between them. The win count has
        // not come back yet, so a guard that looked only at that count would let the second and
        // third call record another win.
        RulesOf(ana).CheckRoundEnd();
        RulesOf(ana).OnBombDefused();
        RulesOf(ana).OnPlayerDeath(-1, Member(1).Actor(), false);
    }
    ASSERT_TRUE(RunUntil([&] { return RoundOverEverywhere(); }, 5));
    RunFor(2);
    for (const auto& m : members) {
        EXPECT_EQ(m->journal.NonZeroChanges("ctwc"), 1) << m->name;
        EXPECT_EQ(m->journal.NonZeroChanges("twc"), 0) << m->name;
        EXPECT_EQ(Wins(*m, Team::CT), 1) << m->name;
    }
}

// CT has five of eight wins after round five, already a majority, and the last three rounds must
// still be played.
TEST_F(MpClassicRulesTest, EightRoundsEndTheMatchForEveryoneWhateverTheScore) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = Member(0);
    RoomMember& bo = Member(1);
    auto roundsSeen = [&](RoomMember& m) { return m.journal.NonZeroChanges("ctwc") + m.journal.NonZeroChanges("twc"); };
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_TRUE(RunUntil([&] { return AllSpawned(round + 1); }, 10));
        PlantBomb(bo, Plant::A);
        // Five defuses for CT, then three explosions for T.
        if (round < 5) {
            // Ana is the master and has to know of the plant before the defuse arrives.
            ASSERT_TRUE(RunUntil([&] { return Planted(ana); }, 2));
            Defuse(ana);
        }
        // 50 s leaves room for a whole bomb clock of about 45. Both journals must show the win, so
        // neither client lags into the next turn of the loop.
        ASSERT_TRUE(RunUntil([&] { return roundsSeen(ana) == round + 1 && roundsSeen(bo) == round + 1; }, 50));
    }
    ASSERT_TRUE(RunUntil([&] { return !ana.Client().InRoom() && !bo.Client().InRoom(); }, 5));
    for (const auto& m : members) {
        SCOPED_TRACE(m->name);
        engine::Engine::Scope scope(*m->engine);
        const GameResultsHolder& results = GameResultsHolder::Get();
        EXPECT_EQ(results.blueWinsCount, 5);
        EXPECT_EQ(results.redWinsCount, 3);
        EXPECT_EQ(results.playersDatas.size(), 2u);
        EXPECT_TRUE(RulesOf(*m).IsGameEnded());
        // Eight spawns and no ninth: the last win leads out of the room and not into another
        // break.
        EXPECT_EQ(m->roster->spawns, 8);
    }
}

TEST_F(MpClassicRulesTest, AClientThatHearsTheRoundsEndLateKeepsItsBodyOfTheNextRound) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = Member(0);
    RoomMember& bo = Member(1);
    ReportDeath(bo, &ana);
    // Bo's death must have reached the master before he is frozen, or the round would not end
    // without him.
    ASSERT_TRUE(RunUntil([&] { return ana.roster->Record(bo.Actor())->dead; }, 3));
    bo.frozen = true;
    ASSERT_TRUE(RunUntil([&] { return ana.roster->spawns == 2; }, 20));
    // The end, the reset and the next "StartGame" reach Bo in one go.
    bo.frozen = false;
    ASSERT_TRUE(RunUntil([&] { return bo.roster->spawns == 2; }, 3));
    EXPECT_EQ(bo.roster->clears, 1);
    // Longer than the 6.8 s break, so a restart still pending from the old round would fire within
    // this time and raise `clears` to 2.
    RunFor(8);
    EXPECT_EQ(bo.roster->clears, 1) << "the overtaken break must not remove the new round's body";
    EXPECT_FALSE(bo.roster->Record(bo.Actor())->dead);
    EXPECT_FALSE(RoundEnded(bo));
}

TEST_F(MpClassicRulesTest, AWholeSideLeavingEndsTheRoundAndThenTheMatch) {
    Players({{"Ana", Team::CT}, {"Bo", Team::T}});
    RoomMember& ana = Member(0);
    {
        engine::Engine::Scope scope(*Member(1).engine);
        Member(1).manager->LeaveRoom();
    }
    ASSERT_TRUE(RunUntil([&] { return !ana.Client().InRoom(); }, 20));
    // Bo leaves at the start, but an empty side is also judged only after the first ten seconds.
    EXPECT_LE(ana.journal.RemainingBefore("ctwc=1"), 109);
    EXPECT_TRUE(RulesOf(ana).IsGameEnded());
    engine::Engine::Scope scope(*ana.engine);
    EXPECT_EQ(GameResultsHolder::Get().blueWinsCount, 1);
    EXPECT_EQ(GameResultsHolder::Get().redWinsCount, 0);
    // The player who left stays in the results, marked as gone.
    EXPECT_TRUE(GameResultsHolder::Get().playersDatas.at(1)->isLeftRoom);
}

// Two CTs are needed: when Ana leaves, Bo still stands against Cy, so her leaving does not end the
// round.
TEST_F(MpClassicRulesTest, TheNewMasterCarriesTheClockOnAndTheRoundEndsOnce) {
    Players({{"Ana", Team::CT}, {"Bo", Team::CT}, {"Cy", Team::T}});
    RoomMember& ana = Member(0);
    RoomMember& bo = Member(1);
    RoomMember& cy = Member(2);
    ASSERT_TRUE(RunUntil([&] { return Remaining(cy) <= 115; }));
    // The actor number is read while Ana is still in the room, to find her record on Cy's side
    // afterwards.
    const int leaver = ana.Actor();
    {
        engine::Engine::Scope scope(*ana.engine);
        ana.manager->LeaveRoom();
    }
    ASSERT_TRUE(RunUntil([&] { return bo.Client().IsMasterClient() && cy.roster->Record(leaver)->isLeftRoom; }, 5));
    const int before = Remaining(cy);
    RunFor(3);
    // The clock reads in whole seconds, so three seconds of play must show a drop of at least two:
    // from 114 to 112 or less.
    EXPECT_LE(Remaining(cy), before - 2);

    ReportDeath(cy, &bo);
    ASSERT_TRUE(RunUntil([&] { return RoundEnded(bo) && RoundEnded(cy); }, 20));
    RunFor(2);
    // Ana remains in `members` with one spawn, so the checks from here on name Bo and Cy and do
    // not use AllSpawned or a loop over all.
    for (RoomMember* m : {&bo, &cy}) {
        EXPECT_EQ(m->journal.NonZeroChanges("ctwc"), 1) << m->name;
        EXPECT_EQ(m->journal.NonZeroChanges("twc"), 0) << m->name;
    }
    // The new master starts the next round for those left.
    ASSERT_TRUE(RunUntil([&] { return bo.roster->spawns == 2 && cy.roster->spawns == 2; }, 10));
    EXPECT_FALSE(RoundEnded(cy));
}

}  // namespace
}  // namespace kestrel
