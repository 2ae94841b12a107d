/*
 * Checks how kills become rank points and how those points are split into the tokens that fly on
 * the rank panel. The parameterised test follows one score through the scene: computed on opening,
 * cut into tokens, added to the rank as they land, and stored on the tap. The plain test calls the
 * splitting function directly, without a scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/time/Random.h"
#include "engine/ui/text/Text.h"
#include "game/progression/RankManager.h"
#include "game/results/panels/RankScoreItem.h"
#include "game/results/panels/ResultRankScreen.h"
#include "tests/game/results/ResultsSceneTest.h"

namespace kestrel {
namespace {

// A match and its points: 75 a kill in Classic (7 * 75 = 525) and 30 in Gun Game (3 * 30 = 90).
// Without a record of the local player, the expected score is a fixed 2550.
struct ScoreCase {
    const char* name;
    GameMode mode;
    int kills;
    bool hasRecord;
    int score;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultsScoreTest : public test::ResultsSceneTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ResultsScoreTest, KillsTurnIntoTokensThatAddUpToTheMatchScore) {
    const ScoreCase& c = GetParam();
    // The single headshot shows that headshots earn no rank points: the case without kills still
    // expects 0. In the other branch the bot's 4 kills must not be taken for the player's.
    if (c.hasRecord)
        AddMe(Team::CT, c.kills, 1);
    else
        AddPlayer("Bot", Team::T, 4);
    Open(c.mode, 1, 0);
    auto* screen = Find<ResultRankScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->playerScore, c.score);
    EXPECT_EQ(screen->matchScoreText->GetText(), "+" + std::to_string(c.score));
    int sum = 0;
    // The tokens exist right after opening, so they have to be counted before time is stepped.
    for (RankScoreItem* token : engine->FindObjectsOfType<RankScoreItem>()) {
        sum += token->score;
        EXPECT_EQ(token->scoreText->GetText(), std::to_string(token->score));
    }
    EXPECT_EQ(sum, c.score);

    StepSeconds(4);
    EXPECT_TRUE(engine->FindObjectsOfType<RankScoreItem>().empty());
    // RankManager keeps the points within the current level, so the threshold of the level is
    // added back. For 525 that is 300 to reach level 2 plus 225.
    EXPECT_EQ(static_cast<int>(RankManager::Threshold(RankManager::Get().level - 1)) +
                  RankManager::Get().currentScore,
              c.score);
    Tap("RankPanel");
    EXPECT_EQ(store->GetInt("pref_player_score"), c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Matches, ResultsScoreTest,
    ::testing::Values(ScoreCase{"ClassicSevenKills", GameMode::Classic, 7, true, 525},
                      ScoreCase{"GunGameThreeKills", GameMode::GunGame, 3, true, 90},
                      ScoreCase{"NoKills", GameMode::Classic, 0, true, 0},
                      ScoreCase{"NoRecordOfThePlayer", GameMode::Classic, 0, false, 2550}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// Above 50 only 50s and 5s, above 10 only 10s and 1s, then 1s: the tokens never overshoot.
TEST(ResultRankScreenTokens, TokenSizesFollowWhatIsLeft) {
    // The mix of tokens is random; a fixed seed makes each run check the same splits.
    engine::Random::InitState(99);
    // Values on both sides of the limits: 10 may use only 1s, 11 may start with a 10, and 51 may
    // start with a 50 that leaves a single 1. A score of 0 must give no tokens, or the last check
    // fails.
    for (int score : {0, 1, 10, 11, 51, 525, 2550}) {
        SCOPED_TRACE(score);
        int left = score;
        for (int token : ResultRankScreen::SplitIntoTokens(score)) {
            if (left > 50)
                EXPECT_TRUE(token == 50 || token == 5) << token;
            else if (left > 10)
                EXPECT_TRUE(token == 10 || token == 1) << token;
            else
                EXPECT_EQ(token, 1);
            left -= token;
        }
        EXPECT_EQ(left, 0);
    }
}

}  // namespace
}  // namespace kestrel
