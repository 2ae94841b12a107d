/*
 * Checks that the top bar and the small panels beside it mirror the match: clock, bomb, money,
 * health, team balance and the skip and pause buttons. The tests change the state through the
 * rules, the bomb sites or the player records, then read the widget. Some widgets are refreshed
 * inside the call that changes the state and are read at once; others need a frame, a clock tick
 * or the spectator bar's delay. The bar belongs to the current interface set, so it has to be
 * looked up again after a death or a new round.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/Colors.h"
#include "game/combat/body/Character.h"
#include "game/foundation/GameInfo.h"
#include "game/hud/panels/ClassicModeTopBarManager.h"
#include "game/hud/panels/CoinsTextManager.h"
#include "game/hud/panels/HealthTextManager.h"
#include "game/hud/panels/TeamBalanceIndicator.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/game/hud/PanelsMatch.h"

namespace kestrel {
namespace {

using engine::Color;

class PanelsTopBarTest : public test::PanelsMatch {
protected:
    ClassicModeTopBarManager* TopBar() const { return Find<ClassicModeTopBarManager>(); }
    // Lets the round clock tick down to `remaining`.
    void TickTo(int remaining) {
        // Starting one second above the target makes the bar change through a real tick, rather
        // than by writing the value under test. The loop stops on the exact second and gives up
        // after 200 frames, so a stopped clock fails the assertion instead of hanging.
        Rules()->remainingTime = remaining + 1;
        for (int i = 0; i < 200 && Rules()->remainingTime != remaining; ++i) StepFrames(1);
        ASSERT_EQ(Rules()->remainingTime, remaining);
    }
    static void ExpectColor(const Color& actual, const Color& expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f);
        EXPECT_NEAR(actual.g, expected.g, 1e-4f);
        EXPECT_NEAR(actual.b, expected.b, 1e-4f);
        EXPECT_NEAR(actual.a, expected.a, 1e-4f);
    }
    // Clicks the button named `name` inside `root`.
    static void Tap(engine::GameObject* root, const std::string& name) {
        // ASSERT_NE leaves by a plain return, so helpers that use it must return void, and it ends
        // only the helper, not the calling test.
        engine::GameObject* go = Util::GetChildWithName(root, name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->Click();
    }
};

TEST_F(PanelsTopBarTest, TheClockShowsMinutesAndTwoDigitSecondsAsItTicks) {
    ASSERT_NE(TopBar(), nullptr);
    EXPECT_EQ(TextOf(TopBar()->timeText), "2:00") << "the round's time before the first tick";
    // 125 s is 2 minutes and 5 seconds, shown as "2:05": seconds are padded to two digits, minutes
    // are not, and 600 shows that minutes may take two digits.
    const std::pair<int, const char*> cases[] = {
        {600, "10:00"}, {125, "2:05"}, {65, "1:05"}, {9, "0:09"}, {0, "0:00"}};
    for (auto [remaining, shown] : cases) {
        SCOPED_TRACE(remaining);
        TickTo(remaining);
        EXPECT_EQ(TextOf(TopBar()->timeText), shown);
    }
}

TEST_F(PanelsTopBarTest, TheBombIconFollowsPlantDefuseAndTheNextRound) {
    ExpectColor(TopBar()->bomb->GetColor(), ClassicModeTopBarManager::kBombIdle);
    Sites()->SetBombPlanted(Plant::A, true);
    // No frame is stepped after the planting or the defusal, so the icon has to change within the
    // call itself.
    ExpectColor(TopBar()->bomb->GetColor(), {0.92f, 0.17f, 0.17f, 1});
    Sites()->SetBombDefused();
    ExpectColor(TopBar()->bomb->GetColor(), Colors::green);
    ASSERT_TRUE(StepToCalmRound());
    StepFrames(1);
    // The new round brings a new interface set, so the bar is found afresh instead of keeping a
    // pointer from before.
    ASSERT_NE(TopBar(), nullptr);
    ExpectColor(TopBar()->bomb->GetColor(), ClassicModeTopBarManager::kBombIdle);
    EXPECT_EQ(TextOf(TopBar()->ctWinsCountText), "1") << "the defuse won the round for CT";
    EXPECT_EQ(TextOf(TopBar()->tWinsCountText), "0");
}

TEST_F(PanelsTopBarTest, CoinsAndHealthTextsFollowTheLocalPlayer) {
    auto* coins = CoinsTextManager::get();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(TextOf(coins->coinsText), "$1000");
    // The first argument is the victim and the second the killer; the kill adds $400 to the
    // starting $1000.
    Kill(FirstAlive(Team::T), 0);
    EXPECT_EQ(TextOf(coins->coinsText), "$1400");

    auto* health = Find<HealthTextManager>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(TextOf(health->healthText), "100");
    Damage(0, 30, FirstAlive(Team::T));
    EXPECT_EQ(TextOf(health->healthText), "70");
    Damage(0, 30, FirstAlive(Team::CT));
    EXPECT_EQ(TextOf(health->healthText), "70") << "a team-mate's shot changes nothing";
}

TEST_F(PanelsTopBarTest, TheBalanceStripHasOneMarkPerPlayerAndCountsLeaversAsDead) {
    auto* strip = TeamBalanceIndicator::get();
    ASSERT_NE(strip, nullptr);
    // Scene data: one picture per side and state, told apart by the test.
    auto picture = [] { return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(2, 2)); };
    // The pictures must be in place before the kill below, as the refresh it causes puts them on
    // the marks. Each one is a separate object, so comparing pointers tells side and state apart.
    strip->aliveCtSprite = picture();
    strip->deadCtSprite = picture();
    strip->aliveTSprite = picture();
    strip->deadTSprite = picture();
    auto t = Side(Team::T);
    ASSERT_GE(t.size(), 3u);
    // Setting the flag refreshes nothing by itself. The strip shows it only with the next refresh,
    // which the kill on the following line brings.
    t[1]->isLeftRoom = true;
    Kill(t[2]->actorId, 0);  // the rules refresh the strip on every death

    auto marks = [](engine::Transform* holder) {
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        for (engine::Transform* mark : Util::GetAllChild(holder))
            sprites.push_back(mark->GetGameObject()->GetComponent<engine::Image>()->GetSprite());
        return sprites;
    };
    auto tMarks = marks(strip->tHolder.Get());
    ASSERT_EQ(tMarks.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        // Marks stand in the order of the side's records: index 1 left the room, index 2 was
        // killed, and the others are alive.
        EXPECT_EQ(tMarks[i], i == 1 || i == 2 ? strip->deadTSprite : strip->aliveTSprite);
    }
    auto ctMarks = marks(strip->ctHolder.Get());
    ASSERT_EQ(ctMarks.size(), Side(Team::CT).size());
    for (const auto& sprite : ctMarks) EXPECT_EQ(sprite, strip->aliveCtSprite);

    engine::LogCapture log;
    strip->UpdateTeamBalance();
    EXPECT_TRUE(log.Contains("update team balance: " + std::to_string(Roster()->GetPlayersData().size())));
    // An empty holder stands for a strip whose scene objects are gone; the update must then log
    // and return without touching them.
    strip->ctHolder.Reset();
    strip->UpdateTeamBalance();
    EXPECT_TRUE(log.Contains("(!) Team balance indicator already destroyed. Skipping."));
}

TEST_F(PanelsTopBarTest, TheSkipButtonShowsOnlyOfflineInClassicWhileDead) {
    EXPECT_FALSE(TopBar()->skipBtn->ActiveSelf()) << "alive";
    EXPECT_TRUE(TopBar()->userMoneyLayout->ActiveSelf());
    Kill(0, FirstAlive(Team::T));
    StepSeconds(0.3f);  // the spectator's top bar comes after 0.25 s
    ASSERT_EQ(Sets(), std::vector<std::string>{"spectatorUi"});
    ClassicModeTopBarManager* spectatorBar = TopBar();
    ASSERT_NE(spectatorBar, nullptr);
    EXPECT_TRUE(spectatorBar->skipBtn->ActiveSelf()) << "dead offline";
    EXPECT_FALSE(spectatorBar->userMoneyLayout->ActiveSelf());

    // The bar already on screen was set up offline, so a second one is created under the same
    // parent after the flag changes, and gets a frame to start.
    GameInfo::Get().isMp = true;
    engine::GameObject* online =
        engine::Instantiate(ClassicModeTopBarManager::kTemplate, spectatorBar->GetTransform()->Parent());
    StepFrames(1);
    auto* onlineBar = online->GetComponent<ClassicModeTopBarManager>();
    EXPECT_FALSE(onlineBar->skipBtn->ActiveSelf()) << "dead online";
    EXPECT_TRUE(onlineBar->userMoneyLayout->ActiveSelf());
}

TEST_F(PanelsTopBarTest, SkippingEndsTheRoundAtTheNextTickAndPauseOpensTheOverlay) {
    Tap(TopBar()->GetGameObject(), "Pause");
    auto sets = Sets();
    // The last child of the spawner is the newest set, so the overlay has been added after the
    // game interface, which stays in place.
    EXPECT_EQ(sets.back(), "pauseUi");

    Tap(TopBar()->GetGameObject(), "Skip");
    EXPECT_FALSE(Rules()->canSkipGame) << "alive players cannot skip";
    Kill(0, FirstAlive(Team::T));
    StepSeconds(0.3f);
    // The spectator screen has its own bar, and this tap goes to that one; the same button did
    // nothing while the player was alive.
    Tap(TopBar()->GetGameObject(), "Skip");
    EXPECT_TRUE(Rules()->canSkipGame);
    // The tap only sets a flag that the rules read when the clock ticks. A little over one second
    // is sure to contain a tick.
    StepSeconds(1.05f);
    EXPECT_TRUE(Rules()->IsRoundEnded());
}

}  // namespace
}  // namespace kestrel
