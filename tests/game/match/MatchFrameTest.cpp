/*
 * Checks the frame around a match: how a match scene gets its roster and rules, how
 * RoundManager::get() picks among several rules, how the results holder names a winner and how
 * UiSpawner swaps interfaces. Stub rules and a stub roster take the place of real ones. They come
 * in through the registered factories and write their steps to a shared list, so a test can
 * compare the whole start-up order at once. Factories, the analytics sink and the results holder
 * are global, so whatever a test sets there has to be put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/match/GameManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/RoundManager.h"
#include "game/match/RoundManagerSpawner.h"
#include "game/match/UiSpawner.h"
#include "game/match/classic/ClassicRoundManager.h"
#include "game/services/Analytics.h"
#include "tests/support/GameTest.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

using engine::GameObject;

// Global because the components that write to it are created by factories and hold no reference to
// the test; SetUp empties it.
std::vector<std::string> events;

class TestRoster : public engine::Behaviour {
public:
    void Awake() override { events.push_back("roster awake"); }
    void Start() override { events.push_back("roster start"); }
};

// Classic rules with no round state, for the frame's searches.
class StubClassicRules : public ClassicRoundManager {
public:
    using ClassicRoundManager::ClassicRoundManager;
    int GetTeamWinsCount(Team) const override { return 0; }
    bool IsRoundEnded() const override { return false; }
    int GetRemainingTime() const override { return 0; }
    int GetMaxRoundsCount() const override { return 0; }
    bool IsBombPlanted() const override { return false; }
    bool IsBombDefused() const override { return false; }
    void OnBombPlanted(Plant) override {}
    void OnBombDefused() override {}
    void CheckRoundEnd() override {}
    void OnRoundEnd(Team) override {}
};

// Rules that only record what the frame asks of them.
template <RoundManager::Kind K, class Base = RoundManager>
class TestRules : public Base {
public:
    // The kind is fixed by the template argument. Base needs a constructor that takes a Kind,
    // which is why StubClassicRules inherits its parent's constructors.
    TestRules() : Base(K) {}
    void OnSceneLoaded() override {
        events.push_back("OnSceneLoaded");
        StartGame();
    }
    // gameStarted belongs to a dependent base, so the compiler finds the name only through this->.
    void StartGame() override { this->gameStarted = true; }
    void OnPlayerDeath(int, int, bool) override {}
    bool CheckEndGame() override { return false; }
    void OnGameEnd() override {}

protected:
    // Comes back as "Players count" in the expected start report.
    int PlayersCount() const override { return 6; }
};
using OfflineClassicRules = TestRules<RoundManager::Kind::OfflineClassic, StubClassicRules>;
using OnlineClassicRules = TestRules<RoundManager::Kind::OnlineClassic, StubClassicRules>;
using OfflineGunGameRules = TestRules<RoundManager::Kind::OfflineGunGame>;
using OnlineGunGameRules = TestRules<RoundManager::Kind::OnlineGunGame>;

// Also marks in the frame's sequence where the game start was reported.
class RecordingAnalytics : public test::RecordingAnalyticsSink {
public:
    void SendEvent(const std::string& name, const AnalyticsParams& params) override {
        // Puts the report in the same list as the roster and rules steps, so their order can be
        // compared; the event is then recorded as usual.
        if (name == "Game/Start") events.push_back("game start reported");
        RecordingAnalyticsSink::SendEvent(name, params);
    }
    std::vector<AnalyticsParams> Starts() const {
        std::vector<AnalyticsParams> starts;
        for (const Record& r : records)
            if (r.name == "Game/Start") starts.push_back(r.params);
        return starts;
    }
};

class MatchFrameTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        events.clear();
        // Set before Init, so that anything sent from then on reaches the recorder.
        Analytics::SetSink(&analytics);
        Analytics::Init();
        // The first argument, false, stands for an offline match. No online factory is registered
        // here, and one test relies on that.
        GameManager::RegisterRosterFactory(false, [](GameObject& go) { go.AddComponent<TestRoster>(); });
        RoundManagerSpawner::RegisterRulesFactory(
            false, GameMode::Classic, [](GameObject& go) { go.AddComponent<OfflineClassicRules>(); });
        engine->RegisterScene(0, "menu", [](engine::Scene&) {});
        engine->RegisterScene(3, "dust", [](engine::Scene&) {
            GameObject* frame = GameObject::Create("GameManager");
            // The roster comes from GameManager and the rules from the spawner, so the scene needs
            // both components.
            frame->AddComponent<GameManager>();
            frame->AddComponent<RoundManagerSpawner>();
        });
        engine->LoadSceneNow(0);
        // Map and team set here are what the start report must contain.
        GameInfo::Get().map = Map::Dust;
        GameInfo::Get().playerTeam = Team::T;
    }
    void TearDown() override {
        // The registrations outlive the fixture, so null takes them out again before other tests
        // run.
        GameManager::RegisterRosterFactory(false, nullptr);
        RoundManagerSpawner::RegisterRulesFactory(false, GameMode::Classic, nullptr);
        // The sink is a member of this fixture and must be detached before it is destroyed.
        Analytics::SetSink(nullptr);
        GameTest::TearDown();
    }
    RecordingAnalytics analytics;
};

TEST_F(MatchFrameTest, MatchSceneStartsRosterThenRulesThenTheGameStartReport) {
    engine->LoadSceneNow(3);
    // Loading runs Awake only; Start and the rules have to wait for the first frames.
    EXPECT_EQ(events, std::vector<std::string>{"roster awake"});
    StepFrames(3);

    // The spawner adds the rules on its first frame; OnSceneLoaded runs on theirs.
    EXPECT_EQ(events, (std::vector<std::string>{"roster awake", "roster start", "OnSceneLoaded",
                                                "game start reported"}));
    const AnalyticsParams expected{{"Online", false},
                                   {"Mode", GameMode::Classic},
                                   {"Map", Map::Dust},
                                   {"Team", Team::T},
                                   {"Players count", 6}};
    // Comparing the whole list also shows that the start was reported only once.
    EXPECT_EQ(analytics.Starts(), std::vector<AnalyticsParams>{expected});

    RoundManager* rules = RoundManager::get();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->IsGameStarted());
    EXPECT_NE(rules->asClassic(), nullptr);
}

TEST_F(MatchFrameTest, TheSpawnerRemovesItselfAfterOneSecond) {
    engine->LoadSceneNow(3);
    // Checks at 0.9 and 1.1 seconds enclose the one second after which the spawner goes.
    StepSeconds(0.9f);
    EXPECT_EQ(engine->FindObjectsOfType<RoundManagerSpawner>().size(), 1u);
    StepSeconds(0.2f);
    EXPECT_TRUE(engine->FindObjectsOfType<RoundManagerSpawner>().empty());
    // The rules stay when the spawner that added them has removed itself.
    EXPECT_EQ(engine->FindObjectsOfType<RoundManager>().size(), 1u);
}

TEST_F(MatchFrameTest, WithoutRegisteredFactoriesNothingIsAddedAndOneLineSaysSo) {
    // Asks for the online factories, of which none is registered.
    GameInfo::Get().isMp = true;
    engine::LogCapture log;
    engine->LoadSceneNow(3);
    StepFrames(2);
    EXPECT_TRUE(engine->FindObjectsOfType<TestRoster>().empty());
    EXPECT_TRUE(engine->FindObjectsOfType<RoundManager>().empty());
    EXPECT_EQ(log.Lines().size(), 2u);  // one for the roster, one for the rules
    // Without rules no game starts, so there is nothing to report.
    EXPECT_TRUE(analytics.Starts().empty());
}

TEST_F(MatchFrameTest, ASecondGameManagerRemovesItselfAndAddsNoRoster) {
    engine->LoadSceneNow(3);
    engine::LogCapture log;
    GameObject::Create("extra")->AddComponent<GameManager>();
    EXPECT_TRUE(log.Contains("PREVENT CREATING COMPONENT GameManager"));
    // The duplicate is turned away before it calls the roster factory, so the first roster remains
    // the only one.
    EXPECT_EQ(engine->FindObjectsOfType<TestRoster>().size(), 1u);
}

class RoundManagerSearchTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->RegisterScene(0, "map", [](engine::Scene&) {});
        engine->LoadSceneNow(0);
    }
    template <class R>
    static R* Add() {
        // Gives each rules component an object of its own, so that a test can destroy one and
        // leave the others.
        return GameObject::Create("rules")->AddComponent<R>();
    }
};

TEST_F(RoundManagerSearchTest, NoneFoundIsLogged) {
    engine::LogCapture log;
    EXPECT_EQ(RoundManager::get(), nullptr);
    EXPECT_TRUE(log.Contains("ROUND MANAGER NOT FOUND"));
}

TEST_F(RoundManagerSearchTest, SearchOrderPrefersOnlineClassicThenAnyGunGame) {
    // Added first, yet found last: offline classic is chosen only when neither gun-game nor online
    // classic rules are left.
    auto* offlineClassic = Add<OfflineClassicRules>();
    auto* offlineGunGame = Add<OfflineGunGameRules>();
    auto* onlineGunGame = Add<OnlineGunGameRules>();
    EXPECT_EQ(RoundManager::get(), offlineGunGame);  // the first gun-game rules in scene order
    // Destroying the rules that were found makes the next get() search again.
    engine::Destroy(offlineGunGame->GetGameObject());
    EXPECT_EQ(RoundManager::get(), onlineGunGame);
    auto* onlineClassic = Add<OnlineClassicRules>();
    EXPECT_EQ(RoundManager::get(), onlineGunGame);  // cached while alive
    engine::Destroy(onlineGunGame->GetGameObject());
    // With the cached rules gone, the new search finds online classic ahead of offline classic,
    // though it was added later.
    EXPECT_EQ(RoundManager::get(), onlineClassic);
    engine::Destroy(onlineClassic->GetGameObject());
    EXPECT_EQ(RoundManager::get(), offlineClassic);
    EXPECT_EQ(offlineClassic->asClassic(), offlineClassic);
    auto* gunGame = Add<OfflineGunGameRules>();
    // asClassic() gives null for gun-game rules, so callers have to test the result before using
    // it.
    EXPECT_EQ(gunGame->asClassic(), nullptr);
}

TEST(GameResultsHolderTest, WinnerByWinCountsAndGunGameLeavesThemAlone) {
    // There is no fixture here, so the test brings its own engine.
    engine::Engine game;
    struct Case {
        int blue, red;
        Team winner;
    };
    // Equal counts give Team::Null, and so does a match without any wins.
    for (const Case& c :
         std::vector<Case>{{5, 3, Team::CT}, {2, 6, Team::T}, {4, 4, Team::Null}, {0, 0, Team::Null}}) {
        GameResultsHolder::Get().blueWinsCount = c.blue;
        GameResultsHolder::Get().redWinsCount = c.red;
        EXPECT_EQ(GameResultsHolder::GetWinnerTeam(), c.winner) << c.blue << ":" << c.red;
    }
    // A gun-game match hands over its roster only.
    GameResultsHolder::Get().blueWinsCount = 5;
    GameResultsHolder::Get().redWinsCount = 3;
    auto me = std::make_shared<PlayerData>("Falcon", Team::CT, 0);
    // The list and myPlayerData share one record, so the kills set below through me show up in the
    // list.
    GameResultsHolder::Get().playersDatas = {me};
    GameResultsHolder::Get().myPlayerData = me;
    EXPECT_EQ(GameResultsHolder::GetWinnerTeam(), Team::CT);
    EXPECT_EQ(me->coins, 1000);
    EXPECT_EQ(me->ggLevel, 1);
    me->kills = 3;
    me->headshots = 2;
    EXPECT_EQ(GameResultsHolder::Get().playersDatas[0]->CalculateScore(), 80);
    // The holder is global; cleared so that later tests do not see this roster or these wins.
    GameResultsHolder::Get().playersDatas.clear();
    GameResultsHolder::Get().myPlayerData.reset();
    GameResultsHolder::Get().blueWinsCount = GameResultsHolder::Get().redWinsCount = 0;
}

class UiSpawnerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* path :
             {"ui/normalUi", "ui/gunGameUi", "ui/roundEndsUi", "ui/spectatorUi", "ui/pauseUi"})
            engine->GetResources().RegisterTemplate(path, [](GameObject&) {});
        engine->RegisterScene(0, "map", [](engine::Scene&) {});
        engine->LoadSceneNow(0);
        spawner = GameObject::Create("UiSpawner")->AddComponent<UiSpawner>();
    }
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        // Names in child order, so the comparisons check the order of the interfaces as well.
        for (auto* t : Util::GetAllChild(spawner->GetTransform()))
            names.push_back(t->GetGameObject()->Name());
        return names;
    }
    UiSpawner* spawner = nullptr;
};

TEST_F(UiSpawnerTest, OneInterfaceAtATimeWithThePauseOnTop) {
    spawner->SpawnGameUi();
    // A second call must not leave two game interfaces side by side.
    spawner->SpawnGameUi();
    EXPECT_EQ(Children(), std::vector<std::string>{"normalUi"});
    // The pause joins the current interface instead of replacing it.
    spawner->SpawnPause();
    EXPECT_EQ(Children(), (std::vector<std::string>{"normalUi", "pauseUi"}));
    // Switching the interface clears everything below the spawner, an open pause included.
    spawner->SpawnSpectatorUi();
    EXPECT_EQ(Children(), std::vector<std::string>{"spectatorUi"});
    spawner->SpawnRoundEndsUi();
    EXPECT_EQ(Children(), std::vector<std::string>{"roundEndsUi"});
    GameInfo::Get().gameMode = GameMode::GunGame;
    // The mode is read at each spawn, so the same call now brings up another interface.
    spawner->SpawnGameUi();
    EXPECT_EQ(Children(), std::vector<std::string>{"gunGameUi"});
    // A value with no interface of its own makes the spawn throw instead of falling back to a
    // default.
    GameInfo::Get().gameMode = static_cast<GameMode>(7);
    EXPECT_THROW(spawner->SpawnGameUi(), std::out_of_range);
}

}  // namespace
}  // namespace kestrel
