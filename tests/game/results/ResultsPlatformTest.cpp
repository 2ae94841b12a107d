/*
 * Checks how the results scene deals with the review prompt, with interstitial ads, and with an
 * autopilot that has to get past both. The fixture replaces the outside world with recorders:
 * analytics events go into one list and opened links into another. Ads run only in the tests that
 * call StartAds, which they do before Open. The tests then load the scene, step past the delays of
 * ad or prompt, and read the recorders. Where a test runs several rounds, it clears the events
 * between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/autopilot/menu/MenuPilot.h"
#include "game/services/Analytics.h"
#include "game/services/SystemOpener.h"
#include "game/services/ads/AdsInitializer.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/HouseAdPanel.h"
#include "game/services/ads/HouseAds.h"
#include "game/services/review/AppReviewDialog.h"
#include "game/services/review/AppReviewPopupManager.h"
#include "tests/game/results/ResultsSceneTest.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

// The results scene with the platform's ads and review prompt: house ads started as the menu
// starts them, and the desktop's openers recorded.
class ResultsPlatformTest : public test::ResultsSceneTest {
protected:
    void SetUp() override {
        ResultsSceneTest::SetUp();
        Analytics::SetSink(&analytics);
        Analytics::Init();
        // The opener only notes the link and answers true, as if the desktop had opened it.
        SystemOpener::Install({[this](const std::string& url) {
                                   opened.push_back(url);
                                   return true;
                               },
                               {}});
    }
    void TearDown() override {
        // Detached first, since the sink is destroyed together with this fixture.
        Analytics::SetSink(nullptr);
        ResultsSceneTest::TearDown();
    }
    void StartAds() {
        // The fixture keeps its own share of the service so that tests can ask what is showing.
        // The pointer stays null in tests that never call StartAds.
        ads = std::make_shared<HouseAds>();
        AdsService::Install(ads);
        AdsInitializer::Init();
        // Initialisation takes game time; the extra 0.05 s steps clearly past its end.
        StepSeconds(HouseAds::kInitDelay + 0.05f);
    }
    // Steps until `done` or `seconds` of game time; false when it never happened.
    template <class F>
    bool StepUntil(F done, float seconds) {
        // The condition is tested before each frame, so one that already holds costs no game time.
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            StepFrames(1);
        }
        // The frame stepped last in the loop has not been looked at yet.
        return done();
    }

    test::RecordingAnalyticsSink analytics;
    std::shared_ptr<HouseAds> ads;
    std::vector<std::string> opened;
};

TEST_F(ResultsPlatformTest, TheFirstScoreboardAsksForAReviewOnceAndEitherAnswerClosesIt) {
    struct Case {
        const char* button;
        std::vector<std::string> opened;
    };
    for (const Case& c : {Case{AppReviewDialog::kLaterButtonName, {}},
                          Case{AppReviewDialog::kRateButtonName, {AppReviewPopupManager::kReviewUrl}}}) {
        SCOPED_TRACE(c.button);
        // Each round needs a player who was never asked, and the round before has left the flag
        // set.
        store->DeleteKey(AppReviewPopupManager::kAppReviewShown);
        analytics.records.clear();
        opened.clear();
        AddMe(Team::CT, 2);
        Open();
        EXPECT_EQ(AppReviewDialog::Find(), nullptr) << "not before the scoreboard";
        ResultStateManager::UpdateState(ResultState::Info);
        StepSeconds(0.8f);
        ASSERT_NE(AppReviewDialog::Find(), nullptr);
        EXPECT_EQ(analytics.Count("Rate popup/Shown"), 1);
        // The flag is set by showing the dialog, not by answering it: no button has been tapped
        // yet.
        EXPECT_TRUE(AppReviewPopupManager::IsAppReviewShown());
        Tap(c.button);
        EXPECT_EQ(AppReviewDialog::Find(), nullptr);
        // Later opens nothing, while Rate opens the review link exactly once.
        EXPECT_EQ(opened, c.opened);

        // The next match's scoreboard goes straight to its buttons.
        Open();
        ResultStateManager::UpdateState(ResultState::Info);
        StepSeconds(0.8f);
        EXPECT_EQ(AppReviewDialog::Find(), nullptr);
        // Still the one from the first visit, as the events were not cleared in between.
        EXPECT_EQ(analytics.Count("Rate popup/Shown"), 1);
    }
}

TEST_F(ResultsPlatformTest, AnOfflineMatchShowsTheLoadedInterstitialOnceAndAnOnlineOneNone) {
    StartAds();
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        analytics.records.clear();
        GameInfo::Get().isMp = online;
        AddMe(Team::CT, 2);
        Open();
        // Long enough for an ad to load and come up, with 0.2 s to spare.
        StepSeconds(HouseAds::kLoadDelay + 0.2f);
        EXPECT_EQ(ads->Showing() != nullptr, !online);
        EXPECT_EQ(analytics.Count("Ads/Ad shown"), online ? 0 : 1);
        // Watched to its end, the next one loads and stays unshown on this visit.
        StepSeconds(HouseAds::kShowSeconds + HouseAds::kLoadDelay + 0.5f);
        EXPECT_EQ(ads->Showing(), nullptr);
        EXPECT_EQ(analytics.Count("Ads/Ad shown"), online ? 0 : 1);
        // This gives the online round its weight: an ad is loaded there too, so none showing means
        // it was held back, not that none was available.
        EXPECT_TRUE(ads->IsLoaded("video"));
    }
}

TEST_F(ResultsPlatformTest, ThePilotClosesTheAdAndTheReviewPromptAsAPlayerWouldAndGoesOn) {
    StartAds();
    // With 225 points from three kills there is no new rank, so the pilot goes through the rank,
    // reward and scoreboard panels only.
    AddMe(Team::CT, 3);
    AddPlayer("Bot", Team::T, 1);
    Open(GameMode::Classic, 5, 3);
    MenuPilot::Install(*engine, 1, 11);
    // Each wait builds on the one before, the ad up, the ad gone, then the menu, so a failure ends
    // the test at once.
    ASSERT_TRUE(StepUntil([&] { return ads->Showing() != nullptr; }, 3.f));
    // Closed by a tap long before its countdown would end it.
    ASSERT_TRUE(StepUntil([&] { return ads->Showing() == nullptr; }, 2.f));
    const int menu = MapsManager::GetSceneIndexOfMap(Map::Menu);
    // The minute is only an upper bound; stepping stops once the menu scene is active.
    ASSERT_TRUE(StepUntil([&] { return engine->ActiveSceneBuildIndex() == menu; }, 60.f));
    // The prompt came up once and did not block the way, and the scene was left through the
    // Continue button.
    EXPECT_EQ(analytics.Count("Rate popup/Shown"), 1);
    EXPECT_EQ(analytics.Count("Game/Result/Continue"), 1);
}

}  // namespace
}  // namespace kestrel
