/*
 * Opens the pause overlay over a running match and checks its two pages, the score table, the way
 * out and that the match goes on underneath. SetUp starts the match, Open spawns the overlay and
 * waits out its fade, and the buttons are then pressed with real mouse events at their centres.
 * The current page is kept in the static PauseStateManager, outside the overlay, so it can outlast
 * one. The table is filled from the roster's records and the win counts in GameResultsHolder,
 * which the tests therefore write before opening.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/hud/pause/PausePlayersList.h"
#include "game/hud/pause/PauseScoreRow.h"
#include "game/hud/pause/PauseSettings.h"
#include "game/hud/pause/PauseStateManager.h"
#include "game/foundation/GameInfo.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/settings/SettingsValuesListener.h"
#include "tests/game/hud/PauseFixture.h"

namespace kestrel::test {
namespace {

class PauseTest : public PauseFixture {
protected:
    // The match starts here and not in PauseFixture, whose Start leaves the choice of a captured
    // or free cursor to the derived test.
    void SetUp() override {
        PauseFixture::SetUp();
        Start();
    }
    // Waits 0.4 s so that callers see pages at rest and buttons that take clicks. The result is
    // null if no overlay is there, hence the check at the calls.
    Pause* Open() {
        UiSpawner::get()->SpawnPause();
        StepSeconds(0.4f);
        return Pause::Find();
    }
    PausePlayersList* Players() const { return engine->FindObjectOfType<PausePlayersList>(true); }
    PauseSettings* Settings() const { return engine->FindObjectOfType<PauseSettings>(true); }
    std::vector<PauseScoreRow*> Rows() const {
        std::vector<PauseScoreRow*> rows;
        for (engine::Transform* child : Util::GetAllChild(Players()->list.Get()))
            if (child->GetGameObject()->IsAlive())
                rows.push_back(child->GetGameObject()->GetComponent<PauseScoreRow>());
        return rows;
    }
    // Not the opposite of Hidden: during a fade, both can be false, so a test that stops too early
    // fails whichever one it asks for.
    static bool Shown(engine::CanvasGroup* group) { return group->Alpha() == 1 && group->Interactable(); }
    static bool Hidden(engine::CanvasGroup* group) { return group->Alpha() == 0 && !group->Interactable(); }
};

TEST_F(PauseTest, OpeningShowsTheScorePageEvenAfterTheSettingsWereLastOpen) {
    // Leaves the other page as the remembered one before opening, so the score page can only
    // appear because opening resets the state.
    PauseStateManager::UpdateState(PauseState::Settings);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(PauseStateManager::NowIs(PauseState::PlayersInfo));
    EXPECT_TRUE(Shown(Players()->canvasGroup.Get()));
    EXPECT_TRUE(Hidden(Settings()->canvasGroup.Get()));
    EXPECT_FALSE(Settings()->layout->ActiveSelf());
    EXPECT_EQ(Rows().size(), Roster()->GetPlayersData().size());
}

TEST_F(PauseTest, RowsGoByKillsWithTwentyPointsAKillOnAlternatingBackgrounds) {
    auto me = Record(0);
    auto bot = Side(Team::T).front();
    me->kills = 3;
    bot->kills = 5;
    GameResultsHolder::Get().blueWinsCount = 2;
    GameResultsHolder::Get().redWinsCount = 4;
    ASSERT_NE(Open(), nullptr);
    std::vector<PauseScoreRow*> rows = Rows();
    // Three rows are needed to see the background colour return: rows 0 and 2 share one, row 1 has
    // the other.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0]->nickname->GetText(), bot->nickname);
    EXPECT_EQ(rows[0]->kills->GetText(), "5");
    // Score is kills times twenty: 5 x 20 = 100 for the bot and 3 x 20 = 60 for the local player,
    // who therefore comes second.
    EXPECT_EQ(rows[0]->score->GetText(), "100");
    EXPECT_EQ(rows[1]->nickname->GetText(), me->nickname);
    EXPECT_EQ(rows[1]->score->GetText(), "60");
    EXPECT_EQ(rows[1]->deaths->GetText(), "0");
    EXPECT_TRUE(rows[1]->localMark->Enabled()) << "the own line is marked";
    EXPECT_FALSE(rows[0]->localMark->Enabled());
    EXPECT_EQ(rows[0]->background->GetColor(), (engine::Color{0, 0, 0, 0.64f}));
    EXPECT_EQ(rows[1]->background->GetColor(), (engine::Color{0.2f, 0.2f, 0.2f, 0.64f}));
    EXPECT_EQ(rows[2]->background->GetColor(), (engine::Color{0, 0, 0, 0.64f}));
    EXPECT_EQ(Players()->ctScore->GetText(), "2");
    EXPECT_EQ(Players()->tScore->GetText(), "4");
    // Opening the overlay reorders the shared list in place, so a position in the roster taken
    // before it may mean another player afterwards.
    EXPECT_EQ(Roster()->GetPlayersData().front(), bot) << "the roster's own list is the one sorted";
}

TEST_F(PauseTest, TheMatchClockKeepsRunningUnderTheOverlay) {
    ASSERT_NE(Open(), nullptr);
    const int before = Rules()->GetRemainingTime();
    StepSeconds(3.1f);
    // 3.1 s holds at least three whole ticks; the comparison is "at most" because a fourth may
    // fall inside, depending on where in its second the clock stood.
    EXPECT_LE(Rules()->GetRemainingTime(), before - 3);
    EXPECT_NE(Pause::Find(), nullptr);
}

TEST_F(PauseTest, TheButtonsSwitchPagesResumeAndLeave) {
    ASSERT_NE(Open(), nullptr);
    // Ui finds only active objects and Click asserts on null, so a button on a resting page fails
    // the test here instead of being pressed unseen.
    Click(Ui("PauseSettingsButton"));
    StepSeconds(0.4f);
    EXPECT_TRUE(PauseStateManager::NowIs(PauseState::Settings));
    EXPECT_TRUE(Shown(Settings()->canvasGroup.Get()));
    EXPECT_TRUE(Hidden(Players()->canvasGroup.Get()));
    EXPECT_FALSE(Players()->listLayout->ActiveSelf()) << "the hidden page's content rests";
    auto* values = Settings()->GetComponentInChildren<SettingsValuesListener>();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->graphicsValueText->GetText(), "High");

    Click(Ui("PauseSettingsCloseButton"));
    StepSeconds(0.4f);
    EXPECT_TRUE(PauseStateManager::NowIs(PauseState::PlayersInfo));
    EXPECT_TRUE(Shown(Players()->canvasGroup.Get()));

    Click(Ui("PauseResumeButton"));
    EXPECT_EQ(Pause::Find(), nullptr);

    // The resume click removed the first overlay, so leaving is tried on a new one.
    ASSERT_NE(Open(), nullptr);
    Click(Ui("PauseMenuButton"));
    // The sum covers the loading screen's fade in, its wait and three fill steps, plus 0.3 s in
    // reserve, before the active scene is read.
    StepSeconds(LoadingManager::kFadeIn + LoadingManager::kFillWait + 3 * LoadingManager::kFillTime + 0.3f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0) << "offline, leaving goes to the menu";
    EXPECT_FALSE(Character::OverlayOpen()) << "the next match starts unpaused";
}

TEST_F(PauseTest, LeavingOnlineHandsTheRecordsToTheResultsAndLeavesTheRoom) {
    ASSERT_NE(Open(), nullptr);
    // Switched on only after the match and overlay are up, so that just the leaving takes the
    // online path.
    GameInfo::Get().isMp = true;
    // Emptied first, so that the equality below can hold only if leaving fills the list.
    GameResultsHolder::Get().playersDatas.clear();
    Click(Ui("PauseMenuButton"));
    StepSeconds(2);
    EXPECT_EQ(GameResultsHolder::Get().playersDatas, Roster()->GetPlayersData());
    EXPECT_NE(engine->ActiveSceneBuildIndex(), 0) << "the room's leaving loads the results, not the pause";
    GameInfo::Get().isMp = false;
}

TEST_F(PauseTest, OnlyOneOverlayOpensAtATime) {
    ASSERT_NE(Open(), nullptr);
    // The second request comes while the first overlay is still open and must add nothing.
    UiSpawner::get()->SpawnPause();
    StepFrames(2);
    EXPECT_EQ(engine->FindObjectsOfType<Pause>().size(), 1u);
}

}  // namespace
}  // namespace kestrel::test
