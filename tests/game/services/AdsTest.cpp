/*
 * Drives the house ads through the installed AdsService and checks what the game hears back:
 * listener calls, the callback of ShowAdOrSkip and the analytics events. A test installs a
 * HouseAds with chosen failures, creates the ad components, calls AdsInitializer::Init and then
 * steps time past the delays of the service. Ads on screen end either by a simulated tap on the
 * close button or by letting the countdown run out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/EventSystem.h"
#include "game/services/Analytics.h"
#include "game/services/ads/AdsInitializer.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/HouseAdPanel.h"
#include "game/services/ads/HouseAds.h"
#include "game/services/ads/IOnInterstitialAdLoaded.h"
#include "game/services/ads/IOnRewardedAdLoaded.h"
#include "game/services/ads/IOnRewardedAdSuccessShow.h"
#include "game/services/ads/InterstitialAdsScript.h"
#include "game/services/ads/RewardedAdsScript.h"
#include "tests/support/GameTest.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

// Counts what the ads announce to the game.
class AdsListener : public engine::Behaviour,
                    public IOnAdsInitialized,
                    public IOnInterstitialAdLoaded,
                    public IOnRewardedAdLoaded,
                    public IOnRewardedAdSuccessShow {
public:
    void OnAdsInitialized() override { ++initialized; }
    void OnInterstitialAdLoaded() override { ++interstitialLoaded; }
    void OnRewardedAdLoaded() override { ++rewardedLoaded; }
    void OnRewardedAdSuccessShow() override { ++rewarded; }
    int initialized = 0, interstitialLoaded = 0, rewardedLoaded = 0, rewarded = 0;
};

class AdsTest : public test::GameTest {
protected:
    // The screen size and the event system are needed by TapClose, which aims at the middle of a
    // laid out button. Analytics::Init has to run as well, because events sent before it are
    // dropped.
    void SetUp() override {
        GameTest::SetUp();
        engine::UiSystem::Get().SetScreenSize(1334, 750);
        engine::EventSystem::Get();
        Analytics::SetSink(&analytics);
        Analytics::Init();
        listener = engine::GameObject::Create("Listener")->AddComponent<AdsListener>();
    }
    // The sink is a member of this fixture, so Analytics must let go of it before the fixture is
    // destroyed.
    void TearDown() override {
        Analytics::SetSink(nullptr);
        GameTest::TearDown();
    }
    // House ads with `failures`, started as the menu starts them, and both ad components.
    void Start(HouseAdsFailures failures = {}) {
        ads = std::make_shared<HouseAds>(failures);
        AdsService::Install(ads);
        interstitial = engine::GameObject::Create("Interstitial")->AddComponent<InterstitialAdsScript>();
        rewarded = engine::GameObject::Create("Rewarded")->AddComponent<RewardedAdsScript>();
        AdsInitializer::Init();
        // Initialisation and loading follow one another, so both delays are added, with 0.1 s to
        // spare. Afterwards each placement has loaded or failed.
        StepSeconds(HouseAds::kInitDelay + HouseAds::kLoadDelay + 0.1f);
        // Drops the launch, init and load events, so a test that calls Start sees only what its
        // own steps cause. This is why a failed init or load shows up as an empty event list in
        // the table below.
        analytics.records.clear();
    }
    // The events of the ads with their first parameter, in order.
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> out;
        for (const auto& r : analytics.records) {
            // rfind with position 0 can match only at the start, so this keeps names beginning
            // with "Ads/" and skips the likes of "App launch".
            if (r.name.rfind("Ads/", 0) != 0) continue;
            std::string line = r.name;
            // Each parameter that holds a string is appended in its order and other types are left
            // out. An error with two strings becomes "Ads/Error Message=... Ad id=video".
            for (const auto& [key, value] : r.params)
                if (auto* text = std::get_if<std::string>(&value)) line += " " + key + "=" + *text;
            out.push_back(line);
        }
        return out;
    }
    void TapClose() {
        engine::GameObject* close = nullptr;
        for (auto* rect : engine->FindObjectsOfType<engine::RectTransform>(false))
            if (rect->Name() == HouseAdPanel::kCloseButtonName) close = rect->GetGameObject();
        // A failed ASSERT leaves only this helper. The calling test runs on, with the failure
        // recorded.
        ASSERT_NE(close, nullptr) << "no close button on screen";
        const engine::Vector2 at = close->GetComponent<engine::RectTransform>()->WorldRect().Center();
        // Press and release at the same point make a click, and the frame after them lets its
        // effects run before the test goes on.
        engine::EventSystem::Get().PointerDown(0, at);
        engine::EventSystem::Get().PointerUp(0, at);
        StepFrames(1);
    }

    test::RecordingAnalyticsSink analytics;
    AdsListener* listener = nullptr;
    // Shared with AdsService so that a test can still ask Showing(). It stays null in a test that
    // installs no service.
    std::shared_ptr<HouseAds> ads;
    InterstitialAdsScript* interstitial = nullptr;
    RewardedAdsScript* rewarded = nullptr;
};

// Does by hand what Start does, because Start would clear the init and load events that are
// checked here. The second Init must add neither an announcement nor an event.
TEST_F(AdsTest, StartingTheServiceLoadsBothPlacementsAndAnnouncesEachOnce) {
    ads = std::make_shared<HouseAds>();
    AdsService::Install(ads);
    interstitial = engine::GameObject::Create("Interstitial")->AddComponent<InterstitialAdsScript>();
    rewarded = engine::GameObject::Create("Rewarded")->AddComponent<RewardedAdsScript>();
    AdsInitializer::Init();
    AdsInitializer::Init();
    StepSeconds(1);
    EXPECT_EQ(listener->initialized, 1);
    EXPECT_EQ(listener->interstitialLoaded, 1);
    EXPECT_EQ(listener->rewardedLoaded, 1);
    EXPECT_TRUE(interstitial->adLoaded);
    EXPECT_TRUE(rewarded->IsAdLoaded());
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Ads/Success init", "Ads/Ad loaded Ad id=video",
                                                   "Ads/Ad loaded Ad id=rewardedVideo"}));
}

// Every way an interstitial can end calls its callback exactly once.
struct ShowCase {
    const char* name;
    // When false, no service is installed by the test and the interstitial is created alone, so
    // the request has to be skipped straight to the callback.
    bool service;
    HouseAdsFailures failures;
    bool closeByTap;  // else the countdown runs out
    // Whether an ad is on screen two frames after the request. It is false for each case that
    // fails or has no service.
    bool panel;
    // What is logged after Start has cleared the records, so init and load problems do not appear
    // here.
    std::vector<std::string> events;
};

// Found by GoogleTest through argument lookup, so a failing case prints its name instead of the
// raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class InterstitialEnds : public AdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(InterstitialEnds, ShowAdOrSkipAlwaysCallsBackOnce) {
    const ShowCase& c = GetParam();
    if (c.service)
        Start(c.failures);
    else
        interstitial = engine::GameObject::Create("Interstitial")->AddComponent<InterstitialAdsScript>();
    int calls = 0;
    interstitial->ShowAdOrSkip([&] { ++calls; });
    StepFrames(2);
    // `ads` is null in the case without a service, which counts as no panel.
    ASSERT_EQ(ads && ads->Showing() != nullptr, c.panel);
    if (c.panel && c.closeByTap) TapClose();
    // Waits out the full countdown even after a tap, so a second callback from a countdown still
    // running would be counted. The extra 0.5 s also leaves time for the reload whose "Ads/Ad
    // loaded" event is expected.
    StepSeconds(HouseAds::kShowSeconds + 0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AdEvents(), c.events);
    if (ads) {
        EXPECT_EQ(ads->Showing(), nullptr);
    }
}

// The three failure flags stand for init, load and show, in this order. Only a failing show leaves
// an error event, since the other two fail inside Start.
INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialEnds,
    ::testing::Values(
        ShowCase{"AdsOff", false, {}, false, false, {}},
        ShowCase{"InitFails", true, {true, false, false}, false, false, {}},
        ShowCase{"LoadFails", true, {false, true, false}, false, false, {}},
        ShowCase{"ShowFails", true, {false, false, true}, false, false,
                 {"Ads/Error Message=house ads: show failed on purpose Ad id=video"}},
        // A show reloads the placement for the next time.
        ShowCase{"Closed", true, {}, true, true, {"Ads/Ad shown Ad id=video", "Ads/Ad loaded Ad id=video"}},
        ShowCase{"WatchedToTheEnd", true, {}, false, true, {"Ads/Ad shown Ad id=video", "Ads/Ad loaded Ad id=video"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only an interstitial is created, so the load error names just "video". The second pass installs
// a new service and calls Init again, which must work although the init before it failed.
TEST_F(AdsTest, InitAndLoadFailuresAreReportedAndLoadNothing) {
    struct Case {
        HouseAdsFailures failures;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{{true, false, false}, {"Ads/Failed init Message=house ads: initialisation failed on purpose"}},
                          Case{{false, true, false},
                               {"Ads/Success init", "Ads/Error Message=house ads: load failed on purpose Ad id=video"}}}) {
        analytics.records.clear();
        ads = std::make_shared<HouseAds>(c.failures);
        AdsService::Install(ads);
        interstitial = engine::GameObject::Create("Interstitial")->AddComponent<InterstitialAdsScript>();
        AdsInitializer::Init();
        StepSeconds(1);
        EXPECT_FALSE(interstitial->adLoaded);
        EXPECT_EQ(AdEvents(), c.events);
        // Removes this pass's component so that it does not take part in the next one.
        engine::Destroy(interstitial->GetGameObject());
    }
    EXPECT_EQ(listener->interstitialLoaded, 0);
}

TEST_F(AdsTest, OnlyARewardedAdWatchedToItsEndAnnouncesTheReward) {
    Start();
    rewarded->ShowAd();
    StepFrames(2);
    TapClose();
    // The reward must hang on the completion state, not on the panel going away.
    EXPECT_EQ(listener->rewarded, 0) << "skipped";
    // Gives the placement time to reload after the skipped show. Without a loaded ad the second
    // ShowAd would prove nothing.
    StepSeconds(1);
    ASSERT_TRUE(rewarded->IsAdLoaded());
    rewarded->ShowAd();
    StepSeconds(HouseAds::kShowSeconds + 0.5f);
    EXPECT_EQ(listener->rewarded, 1);
    // The records were last cleared in Start, so a count of 1 covers both shows and proves that
    // the skipped one logged no completion.
    EXPECT_EQ(analytics.Count("Ads/Rewarded ad complete"), 1);
}

TEST_F(AdsTest, ACallbackForAnotherPlacementChangesNothing) {
    Start();
    // Start leaves both flags true, so they are lowered by hand. A callback wrongly accepted would
    // then raise one again and be noticed.
    interstitial->adLoaded = false;
    rewarded->adLoaded = false;
    interstitial->OnAdLoaded("rewardedVideo");
    rewarded->OnAdLoaded("video");
    rewarded->OnShowComplete("video", AdShowCompletionState::Completed);
    EXPECT_FALSE(interstitial->adLoaded);
    EXPECT_FALSE(rewarded->adLoaded);
    EXPECT_EQ(listener->rewarded, 0);
    EXPECT_TRUE(analytics.records.empty());
}

TEST_F(AdsTest, AScriptGoneBeforeItsAdLoadsOrEndsHearsNothing) {
    Start();
    // A load on its way and an ad on screen, both outlived by their script.
    auto* other = engine::GameObject::Create("Other")->AddComponent<RewardedAdsScript>();
    int calls = 0;
    interstitial->ShowAdOrSkip([&] { ++calls; });
    // The show has to be under way before its script is destroyed, otherwise this would test a
    // request and not an open ad.
    StepFrames(1);
    ASSERT_NE(ads->Showing(), nullptr);
    engine::Destroy(interstitial->GetGameObject());
    engine::Destroy(other->GetGameObject());
    StepSeconds(HouseAds::kShowSeconds + 1);
    // The callback goes with its script and is not run late, yet the ad itself still finishes and
    // leaves the screen.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ads->Showing(), nullptr);
}

}  // namespace
}  // namespace kestrel
