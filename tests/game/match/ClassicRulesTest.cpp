/*
 * Plays classic matches second by second and checks the round clock, who wins a round and why, the
 * money paid out and the hand-over to the results scene. The fixture puts the local player, actor
 * 0, on CT and starts the match; the tests then kill bodies, plant or defuse through Sites(), or
 * let time pass, and read the outcome from Rules() and the player records. Win counts and coins
 * carry over from round to round, so tests that play several rounds compare against values read
 * beforehand or against running sums.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/Character.h"
#include "game/combat/health/HealthManager.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PatrolPoint.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

using engine::Vector3;

class ClassicRulesTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StandingBots();
        StartMatch(Team::CT);
        ASSERT_NE(Rules(), nullptr);
    }
    int FirstAlive(Team team) const {
        for (const auto& r : Side(team))
            if (!r->dead) return r->actorId;
        return -1;
    }
};

TEST_F(ClassicRulesTest, TheClockTicksEverySecondAndAPlantSetsItTo45) {
    EXPECT_EQ(Rules()->GetRemainingTime(), 120);
    // Slightly more than a second, so that the one-second tick falls inside the step.
    StepSeconds(1.01f);
    EXPECT_EQ(Rules()->GetRemainingTime(), 119);
    Sites()->SetBombPlanted(Plant::A, true);
    EXPECT_TRUE(Rules()->IsBombPlanted());
    EXPECT_EQ(Rules()->GetRemainingTime(), 45);
    StepSeconds(1.01f);
    EXPECT_EQ(Rules()->GetRemainingTime(), 44);
}

TEST_F(ClassicRulesTest, WipingOutTPaysKillsAndTheWinAndTheLoss) {
    auto t = Side(Team::T);
    ASSERT_GE(t.size(), 2u);
    int killer = 0;  // the local player, on CT
    // The third argument marks a headshot, which is why the player ends with two kills but one
    // headshot.
    Kill(t[0]->actorId, killer, true);
    Kill(t[1]->actorId, killer);
    // The other kills go to actor 1, so the player's total holds just the two kills above.
    for (size_t i = 2; i < t.size(); ++i) Kill(t[i]->actorId, 1);
    ASSERT_TRUE(Rules()->IsRoundEnded());
    EXPECT_EQ(Rules()->GetTeamWinsCount(Team::CT), 1);
    EXPECT_EQ(Rules()->GetTeamWinsCount(Team::T), 0);
    auto me = Record(0);
    EXPECT_EQ(me->kills, 2);
    EXPECT_EQ(me->headshots, 1);
    // 1000 to start with, two kills at 400 and 2000 for the win: 3800.
    EXPECT_EQ(me->coins, 1000 + 2 * 400 + 2000);
    // The losing side is paid as well, dead or not: 1000 + 1400 = 2400.
    EXPECT_EQ(t[0]->coins, 1000 + 1400);
    EXPECT_EQ(t[0]->deaths, 1);
    EXPECT_TRUE(t[0]->dead);
}

using Reason = BotsClassicRoundManager::RoundEndReason;

// One way to end a round. A winner of Team::Null leaves open which side gets the win; the total
// must still rise by one.
struct RoundEndCase {
    const char* name;
    std::function<void()> play;
    Team winner;
    Reason reason;
};

TEST_F(ClassicRulesTest, RoundEndsInTheirOrder) {
    // Each case from a fresh round: wins move by exactly one, for the expected side.
    const RoundEndCase cases[] = {
        {"CT wiped out", [this] { WipeOut(Team::CT); }, Team::T, Reason::Elimination},
        {"T wiped out before a plant", [this] { WipeOut(Team::T); }, Team::CT, Reason::Elimination},
        {"both sides at once",
         [this] {
             // Sets the flags directly, so no kill triggers a check in between and the single
             // CheckRoundEnd call finds both sides dead. CT gets the round then.
             for (const auto& r : Roster()->GetPlayersData()) r->dead = true;
             Rules()->CheckRoundEnd();
         },
         Team::CT, Reason::Elimination},
        {"defuse after T are all dead",
         [this] {
             Sites()->SetBombPlanted(Plant::B, true);
             WipeOut(Team::T);
             // After a plant, T having nobody left does not end the round; it stays open until the
             // defuse below.
             EXPECT_FALSE(Rules()->IsRoundEnded()) << "CT must still defuse";
             Sites()->SetBombDefused();
         },
         Team::CT, Reason::Defuse},
        {"clock runs out", [this] { StepSeconds(120.5f); }, Team::CT, Reason::TimeOut},
        {"skip while dead", [this] {
             Rules()->SetCanSkip(true);
             StepSeconds(1.01f);
         }, Team::Null, Reason::Skipped},
    };
    // The cases share one match, and six rounds stay below the eight that finish it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before play() because the wins of earlier cases are still in the counts.
        int ct = Rules()->ctWinsCount, t = Rules()->tWinsCount;
        c.play();
        ASSERT_TRUE(Rules()->IsRoundEnded());
        EXPECT_EQ(Rules()->ctWinsCount + Rules()->tWinsCount, ct + t + 1);
        EXPECT_EQ(Rules()->roundEndReasons.back(), c.reason);
        if (c.winner == Team::CT) {
            EXPECT_EQ(Rules()->ctWinsCount, ct + 1);
        } else if (c.winner == Team::T) {
            EXPECT_EQ(Rules()->tWinsCount, t + 1);
        }
        // Without the step into a new round, the next case would begin in a round that has already
        // ended.
        ASSERT_TRUE(StepToNextRound());
    }
}

TEST_F(ClassicRulesTest, TheBombTimingOutGivesTheRoundToTAndBlastsThoseNearIt) {
    Sites()->SetBombPlanted(Plant::A, true);
    Vector3 bombPoint = Sites()->aBombPatrolPoint->GetTransform()->Position();
    int nearBody = Side(Team::CT)[0]->actorId;
    int farBody = Side(Team::CT)[1]->actorId;
    Teleport(nearBody, bombPoint + Vector3(5, 0, 0));   // 2000 / 5 = 400: dead
    Teleport(farBody, bombPoint + Vector3(0, 0, 40));   // 2000 / 40 = 50
    // Just past the 45 seconds that a plant puts on the clock.
    StepSeconds(45.2f);
    ASSERT_TRUE(Rules()->IsRoundEnded());
    EXPECT_EQ(Rules()->tWinsCount, 1);
    EXPECT_TRUE(Record(nearBody)->dead);
    EXPECT_EQ(Record(nearBody)->deaths, 1);
    ASSERT_NE(Health(farBody), nullptr);
    // The blast takes 50 and leaves 50, so distance decides between death at 5 units and a wound
    // at 40.
    EXPECT_EQ(Health(farBody)->health, 50);
    EXPECT_EQ(Rules()->completeRoundsCount, 1);  // blast deaths do not end another round
    EXPECT_EQ(Rules()->roundEndReasons, std::vector<Reason>{Reason::Explosion});
}

TEST_F(ClassicRulesTest, EventsAfterTheEndNeverEndTheRoundTwice) {
    WipeOut(Team::T);
    ASSERT_TRUE(Rules()->IsRoundEnded());
    // Taken after the round's payout, so a second payout would show as a difference.
    int coins = Record(0)->coins;
    Sites()->SetBombDefused();
    // Calls the end directly for the other side; T's count must stay at zero.
    Rules()->OnRoundEnd(Team::T);
    WipeOut(Team::CT);
    EXPECT_EQ(Rules()->completeRoundsCount, 1);
    EXPECT_EQ(Rules()->tWinsCount, 0);
    EXPECT_EQ(Record(0)->coins, coins);  // late kills by bots credit bots, not the round
}

TEST_F(ClassicRulesTest, FiveAndEightTenthsSecondsPassBetweenRounds) {
    engine::LogCapture log;
    WipeOut(Team::T);
    // The round ends within WipeOut, so the wait is measured from this moment.
    float ended = engine->GetTime().time;
    ASSERT_TRUE(StepToNextRound());
    EXPECT_NEAR(engine->GetTime().time - ended, 5.8f, 0.05f);
    EXPECT_TRUE(log.Contains("delayed restart"));
    EXPECT_EQ(Rules()->GetRemainingTime(), 120);
}

TEST_F(ClassicRulesTest, EightRoundsEndTheMatchInTheResultsScene) {
    // CT win five rounds, T three.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        WipeOut(round < 5 ? Team::T : Team::CT);
        ASSERT_TRUE(Rules()->IsRoundEnded());
        // The eighth round is the last, so there is no next round to step to.
        if (round < 7) {
            ASSERT_TRUE(StepToNextRound());
        }
    }
    EXPECT_EQ(Rules()->ctWinsCount, 5);
    EXPECT_EQ(Rules()->tWinsCount, 3);
    engine::LogCapture log;
    // These 3.3 seconds have to cover both the delay before the game ends and the change of scene.
    StepSeconds(2 + 1.3f);
    EXPECT_TRUE(log.Contains("game ended"));
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(Map::Result));
    EXPECT_EQ(GameResultsHolder::Get().blueWinsCount, 5);
    EXPECT_EQ(GameResultsHolder::Get().redWinsCount, 3);
    EXPECT_EQ(GameResultsHolder::GetWinnerTeam(), Team::CT);
    ASSERT_FALSE(GameResultsHolder::Get().playersDatas.empty());
    // Compares pointers: the player's own record is the first in the list, not a copy of it.
    EXPECT_EQ(GameResultsHolder::Get().playersDatas[0], GameResultsHolder::Get().myPlayerData);
    // Five wins and three losses for the player's side, plus the kill
    auto me = GameResultsHolder::Get().myPlayerData;
    // Without kills this comes to 1000 + 10000 + 4200 = 15200.
    EXPECT_EQ(me->coins, 1000 + 5 * 2000 + 3 * 1400 + me->kills * 400);
}

// The 2.5 seconds span two ticks of the one-second clock after its owner has been destroyed.
TEST_F(ClassicRulesTest, ATickAfterTheRulesAreGoneDoesNothing) {
    engine::Destroy(Rules()->GetGameObject());
    StepSeconds(2.5f);  // pending ticks fire into nothing
    EXPECT_EQ(Rules(), nullptr);
}

}  // namespace
}  // namespace kestrel
