#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/results/MatchOutcome.h"
#include "game/results/seams/MatchStatisticsRecorder.h"
#include "game/results/panels/ResultNewRankRewardScreen.h"
#include "game/results/panels/ResultRewardScreen.h"
#include "game/results/seams/RewardSprayGrant.h"
#include "tests/game/results/ResultsSceneTest.h"

namespace kestrel {
namespace {

// One finished match and what it should pay. In every row the coins are kills * 100 + headshots *
// 100, plus 1000 for a win: 10 kills and 4 headshots in a won match give 1000 + 400 + 1000 = 2400.
struct CoinsCase {
    const char* name;
    GameMode mode;
    int kills;
    int headshots;
    int opponentKills;
    int ctWins;
    int tWins;
    const char* outcome;
    int coins;
};

// GoogleTest finds this overload through the namespace of CoinsCase and prints the case name in
// failures instead of the raw bytes.
void PrintTo(const CoinsCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultsCoinsTest : public test::ResultsSceneTest, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(ResultsCoinsTest, TheRewardPanelShowsTheMatchAndPaysIt) {
    const CoinsCase& c = GetParam();
    AddMe(Team::CT, c.kills, c.headshots);
    AddPlayer("Bot", Team::T, c.opponentKills);
    Open(c.mode, c.ctWins, c.tWins);
    ResultStateManager::UpdateState(ResultState::Reward);
    auto* reward = Find<ResultRewardScreen>();
    EXPECT_EQ(reward->killsText->GetText(), std::to_string(c.kills));
    EXPECT_EQ(reward->headshotsText->GetText(), std::to_string(c.headshots));
    EXPECT_EQ(reward->teamWinText->GetText(), c.outcome);
    EXPECT_EQ(reward->rewardText->GetText(), std::to_string(c.coins));
    // Nothing was stored before, so the balance equals the payout; paying twice would show up
    // here.
    EXPECT_EQ(store->GetInt("pref_all_coins"), c.coins);
}

// Classic is decided by rounds, and a 4:4 tie counts as lost. Gun Game ignores the 0:0 rounds and
// compares the players, so sharing the top with 5 kills each still wins. The lambda turns the
// names into test names, which must be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Matches, ResultsCoinsTest,
    ::testing::Values(CoinsCase{"ClassicWon", GameMode::Classic, 10, 4, 2, 5, 3, "win", 2400},
                      CoinsCase{"ClassicTieLosesForBoth", GameMode::Classic, 2, 1, 2, 4, 4, "lose", 300},
                      CoinsCase{"ClassicWonWithoutKills", GameMode::Classic, 0, 0, 3, 5, 3, "win", 1000},
                      CoinsCase{"ClassicLost", GameMode::Classic, 3, 0, 3, 2, 6, "lose", 300},
                      CoinsCase{"GunGameSharedTop", GameMode::GunGame, 5, 0, 5, 0, 0, "win", 1500},
                      CoinsCase{"GunGameBehind", GameMode::GunGame, 3, 1, 5, 0, 0, "lose", 400}),
    [](const ::testing::TestParamInfo<CoinsCase>& info) { return std::string(info.param.name); });

using ResultsRewardTest = test::ResultsSceneTest;

TEST_F(ResultsRewardTest, PlayersSharingTheTopGunGameScoreAllWin) {
    GameInfo::Get().gameMode = GameMode::GunGame;
    // With the scoreboard's 20 points a kill and 10 a headshot, First has 80 + 20 = 100, Second
    // 100 and Third 80 + 10 = 90. First and Third have equal kills, so the headshots decide
    // between them.
    auto first = AddPlayer("First", Team::CT, 4, 2);
    auto second = AddPlayer("Second", Team::T, 5, 0);
    auto third = AddPlayer("Third", Team::T, 4, 1);
    for (const auto& [record, won] :
         {std::pair{first, true}, std::pair{second, true}, std::pair{third, false}}) {
        // IsWon takes the local player from the holder, so each record in turn is put in that
        // place.
        Results().myPlayerData = record;
        EXPECT_EQ(MatchOutcome::IsWon(), won) << record->nickname;
    }
}

class FailingStatistics : public MatchStatisticsRecorder {
public:
    void SaveMatch(const PlayerData& player, bool won) override {
        // The call is noted before the throw, so the test can see that saving was tried and with
        // which result.
        saved.emplace_back(player.nickname, won);
        throw std::runtime_error("the statistics store is gone");
    }
    std::vector<std::pair<std::string, bool>> saved;
};

TEST_F(ResultsRewardTest, AFailedStatisticsWriteIsLoggedAfterTheCoinsArePaid) {
    FailingStatistics statistics;
    MatchStatisticsRecorder::Install(&statistics);
    AddMe(Team::CT, 1);
    Open(GameMode::Classic, 3, 1);
    // Capturing starts after the scene has opened, so only messages from the reward step are
    // searched.
    engine::LogCapture log;
    ResultStateManager::UpdateState(ResultState::Reward);
    EXPECT_EQ(statistics.saved, (std::vector<std::pair<std::string, bool>>{{"Me", true}}));
    EXPECT_TRUE(log.Contains("Error while saving stats, error: the statistics store is gone"));
    // The exception neither reaches the test nor costs the player the coins: 100 for the kill and
    // 1000 for the 3:1 win.
    EXPECT_EQ(store->GetInt("pref_all_coins"), 1100);
}

class PlainSprays : public RewardSprayGrant {
public:
    std::shared_ptr<engine::Texture> GrantSpray(int32_t priceBelow, int32_t gPriceBelow) override {
        // Keeps the price limits of each request and always has a texture to give, so the test
        // does not depend on the catalogue or on what is owned.
        limits.emplace_back(priceBelow, gPriceBelow);
        return std::make_shared<engine::Texture>(8, 8);
    }
    std::vector<std::pair<int32_t, int32_t>> limits;
};

TEST_F(ResultsRewardTest, ANewRankGrantsThreeSpraysThatPopInOneAfterAnother) {
    PlainSprays sprays;
    RewardSprayGrant::Install(&sprays);
    AddMe(Team::CT, 1);
    Open();
    ResultStateManager::UpdateState(ResultState::NewRankReward);
    ASSERT_EQ(sprays.limits.size(), 3u);
    using Limits = std::pair<int32_t, int32_t>;
    // Each spray may be asked for with either pair of limits, so both are accepted and no
    // particular mix is expected.
    for (const Limits& limit : sprays.limits)
        EXPECT_TRUE((limit == Limits{15000, 30}) || (limit == Limits{30000, 100}));
    auto* screen = Find<ResultNewRankRewardScreen>();
    // The images are filled on entering the state, before any time passes; only the frames around
    // them are animated.
    for (const auto& image : screen->sprayImages) {
        EXPECT_TRUE(image->Enabled());
        EXPECT_NE(image->GetSprite(), nullptr);
    }
    // The second frame starts 0.8 s in; the third is still waiting.
    StepSeconds(1.0f);
    EXPECT_GT(screen->sprayFrames[1]->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(screen->sprayFrames[2]->Alpha(), 0.f);
    // By 1.8 s all three frames have finished, opaque and at full size. The scale is compared with
    // a small tolerance because an animation leads up to it.
    StepSeconds(0.8f);
    for (const auto& frame : screen->sprayFrames) {
        EXPECT_FLOAT_EQ(frame->Alpha(), 1.f);
        EXPECT_NEAR(frame->GetTransform()->LocalScale().x, 1.f, 1e-4f);
    }
}

}  // namespace
}  // namespace kestrel
