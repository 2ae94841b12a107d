/*
 * Plays the results scene from the end of a match to the way out, tapping its panels as a player
 * would and checking state, stored progress, music and analytics. The fixture adds a recording
 * analytics sink and a list of visible panels to the shared scene fixture. Each test puts the
 * players in the holder first and then calls Open, which loads the scene from those records. After
 * that it steps game time, because the panels are animated and ignore taps that come too early.
 * Tests that look at events call Report before Open, so that the opening event is caught as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "game/match/LoadingManager.h"
#include "game/progression/RankManager.h"
#include "game/results/panels/ResultNewRankRewardScreen.h"
#include "game/results/panels/ResultRankScreen.h"
#include "game/services/Analytics.h"
#include "game/services/review/AppReviewPopupManager.h"
#include "game/settings/MusicController.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "tests/game/results/ResultsSceneTest.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

using test::ResultsSceneTest;

class ResultsFlowTest : public ResultsSceneTest {
protected:
    void TearDown() override {
        // The sink is a member of this fixture, so Analytics has to let go of it before it is
        // destroyed. Doing it before the base teardown also keeps the events of shutting down out
        // of the records.
        Analytics::SetSink(nullptr);
        ResultsSceneTest::TearDown();
    }
    void Report() {
        // Asked once before: the review prompt has tests of its own.
        store->SetInt(AppReviewPopupManager::kAppReviewShown, 1);
        Analytics::SetSink(&analytics);
        Analytics::Init();
        // Whatever Init itself reports is dropped, so a test can compare the recorded list from
        // its first entry.
        analytics.records.clear();
    }
    test::RecordingAnalyticsSink analytics;
    // The panels on screen, by name.
    std::vector<std::string> ActivePanels() const {
        // Names come in the fixed order below, not in order of appearance. Comparing the whole
        // list therefore also proves that the other panels are hidden.
        std::vector<std::string> names;
        for (const char* name : {"RankPanel", "NewRankRewardPanel", "RewardPanel", "InfoPanel"})
            if (Active(name)) names.push_back(name);
        return names;
    }
};

TEST_F(ResultsFlowTest, EachPanelWaitsBeforeATapMovesOnAndANewRankBringsItsSprays) {
    // Both totals start above zero, so the later checks show that gains are added to them and do
    // not replace them.
    store->SetInt("pref_player_score", 100);
    store->SetInt("pref_all_coins", 500);
    Report();
    AddMe(Team::CT, 7);
    AddPlayer("Bot", Team::T, 2);
    Open(GameMode::Classic, 5, 3);
    EXPECT_TRUE(NowIs(ResultState::Rank));
    EXPECT_EQ(ActivePanels(), std::vector<std::string>{"RankPanel"});

    // Too early: 2.5 s in, the tap is ignored and the hint is still invisible.
    StepSeconds(2.5f);
    Tap("RankPanel");
    EXPECT_TRUE(NowIs(ResultState::Rank));
    EXPECT_FLOAT_EQ(Find<ResultRankScreen>()->tapToContinue->Alpha(), 0.f);
    // Every token has landed by now: 100 + 525 passes the first rank's 300.
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(Find<ResultRankScreen>()->tapToContinue->Alpha(), 1.f);
    EXPECT_EQ(RankManager::Get().level, 2);
    Tap("RankPanel");
    EXPECT_TRUE(NowIs(ResultState::NewRankReward));
    // The new total is in the store as soon as the tap has been handled, before any reward panel
    // is passed.
    EXPECT_EQ(store->GetInt("pref_player_score"), 625);

    // This panel holds taps back for longer than 1.5 s but no longer than about 2.1 s.
    StepSeconds(1.5f);
    Tap("NewRankRewardPanel");
    EXPECT_TRUE(NowIs(ResultState::NewRankReward));
    // Three sprays of the catalogue came into the stock, each shown in its frame.
    for (const auto& image : Find<ResultNewRankRewardScreen>()->sprayImages) EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(OwnedSpraysDataManager::GetOwnedCount(), 3);
    StepSeconds(0.6f);
    Tap("NewRankRewardPanel");
    EXPECT_TRUE(NowIs(ResultState::Reward));
    // Coins are paid on entering the reward state: 500 held, 7 kills at 100 each and 1000 for the
    // 5:3 win make 2200.
    EXPECT_EQ(store->GetInt("pref_all_coins"), 500 + 700 + 1000);

    // The wait is shorter here: a tap at 0.3 s is ignored, one at about 0.7 s counts.
    StepSeconds(0.3f);
    Tap("RewardPanel");
    EXPECT_TRUE(NowIs(ResultState::Reward));
    StepSeconds(0.4f);
    Tap("RewardPanel");
    EXPECT_TRUE(NowIs(ResultState::Info));
    // The state changes with the tap, but the panels get 0.8 s to swap before the visible ones are
    // listed.
    StepSeconds(0.8f);
    EXPECT_EQ(ActivePanels(), std::vector<std::string>{"InfoPanel"});

    Tap("ContinueButton");
    StepSeconds(1.3f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0);
    EXPECT_EQ(LoadingManager::ScenesStack(), std::vector<Map>{Map::Menu});
    // Going on to the menu must not score or pay a second time, hence the same totals again.
    EXPECT_EQ(store->GetInt("pref_player_score"), 625);
    EXPECT_EQ(store->GetInt("pref_all_coins"), 2200);
    // Names are compared in order: the match comes first, score and rank follow the new-rank
    // event, and the last three values come after Continue.
    EXPECT_EQ(analytics.Names(),
              (std::vector<std::string>{"Game/Result/", "increment played_bots", "increment played", "flush",
                                        "Game/Result/New rank", "set score", "set rank", "Game/Result/Continue",
                                        "set nickname", "set gcoins", "set coins"}));
    ASSERT_FALSE(analytics.records.empty());
    const AnalyticsParams match{{"Kills", 7}, {"Deaths", 0},      {"Team", Team::CT},       {"Mode", GameMode::Classic},
                                {"Win", true}, {"Online", false}, {"Players count", 2}};
    EXPECT_EQ(analytics.records[0].params, match);
    // A failed EXPECT does not stop the test, so the size is asserted before entries 5 and 6, "set
    // score" and "set rank", are read.
    ASSERT_GE(analytics.records.size(), 7u);
    EXPECT_EQ(analytics.records[5].params, (AnalyticsParams{{"value", 625.0}}));
    EXPECT_EQ(analytics.records[6].params, (AnalyticsParams{{"value", 2.0}}));
}

TEST_F(ResultsFlowTest, WithoutANewRankTheRankPanelLeadsToTheReward) {
    // Three kills at 75 points make 225, short of the 300 for the next rank, so the state goes
    // from Rank straight to Reward.
    AddMe(Team::T, 3);
    Open(GameMode::Classic, 5, 3);
    // Half a second's pause, then it fades and slides up into place.
    auto* panel = Find<ResultRankScreen>();
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(panel->rectTransform->AnchoredPosition().y, -panel->rectTransform->Height());
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(panel->rectTransform->AnchoredPosition().y, 0.f);
    StepSeconds(2.75f);
    EXPECT_EQ(RankManager::Get().level, 1);
    EXPECT_EQ(RankManager::Get().currentScore, 225);
    Tap("RankPanel");
    EXPECT_TRUE(NowIs(ResultState::Reward));
    EXPECT_EQ(store->GetInt("pref_player_score"), 225);
    StepSeconds(0.8f);
    EXPECT_EQ(ActivePanels(), std::vector<std::string>{"RewardPanel"});
}

TEST_F(ResultsFlowTest, TheResultsFreeThePointerAndDimTheMusic) {
    engine::GameObject::Create("Music")->AddComponent<MusicController>();
    // One frame lets the new component start before the results scene is loaded.
    StepFrames(1);
    // Locked as in play, so the check after Open passes only if the results release the pointer.
    engine::InputService::Find()->SetCursorLocked(true);
    AddMe(Team::CT, 1);
    Open();
    EXPECT_FALSE(engine::InputService::Find()->CursorLocked());
    ASSERT_NE(MusicController::get(), nullptr);
    EXPECT_FLOAT_EQ(MusicController::get()->TargetVolume(), ResultRankScreen::kMusicVolume);
}

TEST_F(ResultsFlowTest, TheScoreboardButtonsLeadToTheShopTheMenuAndASharedPicture) {
    struct Case {
        const char* button;
        Map scene;
        bool picture;
        const char* event;
    };
    // Share has to stay last: it leaves Image.png in the data directory, and the two cases before
    // it expect no such file.
    const std::vector<Case> cases = {
        {"ShopButton", Map::ShopMenu, false, "Game/Result/Shop"},
        {"ContinueButton", Map::Menu, false, "Game/Result/Continue"},
        {"ShareButton", Map::Result, true, "Game/Result/Share"},
    };
    Report();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The holder keeps its records across scene loads and AddMe appends, so the record of the
        // previous round is removed first.
        Results().playersDatas.clear();
        AddMe(Team::CT, 2);
        Open();
        // Jumps to the scoreboard without sitting through the waits of the earlier panels.
        ResultStateManager::UpdateState(ResultState::Info);
        StepSeconds(0.8f);
        // Events from opening the scene are dropped, so the count below belongs to this tap alone.
        analytics.records.clear();
        Tap(c.button);
        EXPECT_EQ(analytics.Count(c.event), 1);
        StepSeconds(1.3f);
        EXPECT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(c.scene));
        EXPECT_EQ(std::filesystem::exists(dataDir / "shared/Image.png"), c.picture);
    }
}

}  // namespace
}  // namespace kestrel
