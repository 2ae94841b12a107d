/*
 * Drives a running match through its interface changes and checks what stands under the spawner
 * and what its texts say. Most of the game's work is spread over time, so the tests act, step the
 * engine past a known delay and only then look. Board, bar and banner are looked up after the step
 * that creates them, because a change of set replaces what was there before.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/hud/gungame/LevelTextManager.h"
#include "game/hud/gungame/NewLevelTextManager.h"
#include "game/hud/panels/ClassicModeTopBarManager.h"
#include "game/hud/panels/RoundEndUiManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/game/hud/PanelsMatch.h"

namespace kestrel {
namespace {

class PanelsRoundFlowTest : public test::PanelsMatch {};

TEST_F(PanelsRoundFlowTest, ARoundEndShowsTheBoardThenAFreshGameInterface) {
    ASSERT_EQ(Sets(), std::vector<std::string>{"normalUi"});
    WipeOut(Team::T);
    // The four terms add up to 3.15 s. The texts are checked here, before the further kFadeTime
    // wait after which the board must be fully opaque.
    StepSeconds(0.4f + 2.4f + 0.3f + 0.05f);  // the board, then its texts
    ASSERT_EQ(Sets(), std::vector<std::string>{"roundEndsUi"});
    auto* board = RoundEndUiManager::get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TextOf(board->ctText), "1");
    EXPECT_EQ(TextOf(board->tText), "0");
    // One CT win out of eight rounds leaves 8 - 1 - 0 = 7.
    EXPECT_EQ(TextOf(board->remainingText), "7 rounds remaining");
    StepSeconds(RoundEndUiManager::kFadeTime + 0.05f);
    EXPECT_FLOAT_EQ(board->canvasGroup->Alpha(), 1);

    // Holds the bots again after the change of round, so no fight can alter the score or the clock
    // before the checks.
    ASSERT_TRUE(StepToCalmRound());
    StepFrames(1);
    ASSERT_EQ(Sets(), std::vector<std::string>{"normalUi"});
    auto* bar = Find<ClassicModeTopBarManager>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(TextOf(bar->ctWinsCountText), "1");
    EXPECT_EQ(TextOf(bar->timeText), "2:00");
}

TEST_F(PanelsRoundFlowTest, TheBoardCountsTheRoundsLeft) {
    UiSpawner::get()->SpawnRoundEndsUi();
    auto* board = RoundEndUiManager::get();
    ASSERT_NE(board, nullptr);
    struct Case {
        int blue, red;
        // What remains is the maximum less both scores: 8 - 4 - 3 = 1, which also takes the
        // singular, while 0 and 8 take the plural.
        const char* remaining;
    } cases[] = {{4, 3, "1 round remaining"}, {5, 3, "0 rounds remaining"}, {0, 0, "8 rounds remaining"}};
    for (const Case& c : cases) {
        MatchHud::UpdateRoundText(c.blue, c.red, BotsClassicRoundManager::kMaxRounds);
        EXPECT_EQ(TextOf(board->ctText), std::to_string(c.blue));
        EXPECT_EQ(TextOf(board->tText), std::to_string(c.red));
        EXPECT_EQ(TextOf(board->remainingText), c.remaining);
    }
}

TEST_F(PanelsRoundFlowTest, TheGunGameSetShowsTheLevelAndFliesTheNewLevelBanner) {
    // The match began as classic, so the mode has to change before SpawnGameUi for the gun game
    // set to come up.
    GameInfo::Get().gameMode = GameMode::GunGame;
    UiSpawner::get()->SpawnGameUi();
    StepFrames(1);
    ASSERT_EQ(Sets(), std::vector<std::string>{"gunGameUi"});
    auto* level = LevelTextManager::get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(TextOf(level->levelText), "Level 1/15");
    GameResultsHolder::Get().myPlayerData->ggLevel = 3;
    MatchHud::UpdateLevelText();
    EXPECT_EQ(TextOf(level->levelText), "Level 3/15");

    auto* banner = NewLevelTextManager::get();
    ASSERT_NE(banner, nullptr);
    engine::RectTransform* rect = banner->newLevelText.Get();
    // Read before the banner is shown, since ShowNewLevelText lowers it at once, with no frame in
    // between.
    const float place = rect->AnchoredPosition().y;
    MatchHud::ShowNewLevelText();
    EXPECT_FLOAT_EQ(banner->canvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, place - NewLevelTextManager::kRise) << "starts 48 units low";
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, place);
    // This reaches 1.15 s after the start, still inside the hold; the next step reaches 1.5 s,
    // when the banner has faded out.
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, place) << "holds for a second";
    EXPECT_FLOAT_EQ(banner->canvasGroup->Alpha(), 1);
    StepSeconds(0.35f);
    EXPECT_NEAR(banner->GetTransform()->LocalPosition().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(banner->canvasGroup->Alpha(), 0);
}

}  // namespace
}  // namespace kestrel
