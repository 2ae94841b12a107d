/*
 * Checks the scoreboard that ends the results: which rows each side gets, what they say and how
 * they are coloured, and the mark on the shop button. Both tests fill the holder, load the scene
 * and then switch to the Info state, after which the board is read. Rows are collected from the
 * child objects of each side's holder, so their order on screen is part of what is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/Util.h"
#include "game/progression/RankManager.h"
#include "game/results/panels/PlayerScoreRowObj.h"
#include "game/results/panels/ResultInfoScreen.h"
#include "tests/game/results/ResultsSceneTest.h"

namespace kestrel {
namespace {

using ResultsScoreboardTest = test::ResultsSceneTest;

// Returns one entry for each child in child order, so the size check in the test also notices a
// row too many.
std::vector<PlayerScoreRowObj*> Rows(const engine::Ref<engine::Transform>& holder) {
    std::vector<PlayerScoreRowObj*> rows;
    for (engine::Transform* child : Util::GetAllChild(holder.Get()))
        rows.push_back(child->GetGameObject()->GetComponent<PlayerScoreRowObj>());
    return rows;
}

TEST_F(ResultsScoreboardTest, EachSideListsItsPlayersInTheHoldersOrderOnAlternatingLines) {
    // The sides are mixed on purpose: the board has to sort the players by team and still keep
    // their order within it. The last argument is the rank number, which picks the badge colour.
    AddPlayer("Tango", Team::T, 1, 0, 3, 10);
    AddMe(Team::CT, 4, 2);
    AddPlayer("Uniform", Team::T, 0, 0, 2, 28);
    AddPlayer("Charlie", Team::CT, 2, 1, 1, 2);
    AddPlayer("Victor", Team::T, 3, 0, 0, 37);
    Open(GameMode::Classic, 5, 2);
    ResultStateManager::UpdateState(ResultState::Info);
    auto* board = Find<ResultInfoScreen>();
    EXPECT_EQ(board->ctWinCountText->GetText(), "5");
    EXPECT_EQ(board->tWinCountText->GetText(), "2");

    struct Line {
        std::string nickname, kills, deaths, score;
        float backAlpha;
        engine::Color badge;
    };
    // Score is 20 a kill plus 10 a headshot, so Me has 4 * 20 + 2 * 10 = 100. The line shade
    // starts anew on each side: Me is second in the holder but first among the CT, and so gets
    // 0.25.
    const std::vector<Line> ct = {{"Me", "4", "0", "100", 0.25f, Colors::white},
                                  {"Charlie", "2", "1", "50", 0.64f, Colors::white}};
    // Rank numbers 10, 28 and 37 give three different badge colours, while 1 and 2 on the other
    // side share white.
    const std::vector<Line> t = {{"Tango", "1", "3", "20", 0.25f, Colors::blue},
                                 {"Uniform", "0", "2", "0", 0.64f, Colors::red},
                                 {"Victor", "3", "0", "60", 0.25f, Colors::green}};
    for (const auto& [holder, lines] : {std::pair{board->ctHolder, ct}, std::pair{board->tHolder, t}}) {
        auto rows = Rows(holder);
        // Asserted, because the loop below indexes both lists by the same number.
        ASSERT_EQ(rows.size(), lines.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(lines[i].nickname);
            EXPECT_EQ(rows[i]->nickname->GetText(), lines[i].nickname);
            EXPECT_EQ(rows[i]->kills->GetText(), lines[i].kills);
            EXPECT_EQ(rows[i]->deaths->GetText(), lines[i].deaths);
            EXPECT_EQ(rows[i]->score->GetText(), lines[i].score);
            EXPECT_FLOAT_EQ(rows[i]->back->GetColor().a, lines[i].backAlpha);
            EXPECT_EQ(rows[i]->back->GetColor().r, 0.f);
            EXPECT_EQ(rows[i]->rank->GetColor(), lines[i].badge);
            EXPECT_NE(rows[i]->rank->GetSprite(), nullptr);
        }
    }
    // Rows stack downwards without overlapping.
    auto rows = Rows(board->tHolder);
    // The y axis points up, so the earlier row has the larger value.
    EXPECT_GT(rows[0]->GetTransform()->Position().y, rows[1]->GetTransform()->Position().y);
}

TEST_F(ResultsScoreboardTest, ARankReachedAfterTheTapMarksTheShopButton) {
    AddMe(Team::CT, 1);
    Open();
    auto* board = Find<ResultInfoScreen>();
    // The rank comes after the scene has loaded and before the board opens. A pin set only at
    // loading time would miss it, so this proves that it is brought up to date on entering the
    // Info state.
    RankManager::OnNewLevel();
    ResultStateManager::UpdateState(ResultState::Info);
    // Checked first, since the next line goes through the reference.
    ASSERT_TRUE(board->shopNewSpraysPin);
    EXPECT_TRUE(board->shopNewSpraysPin->ActiveSelf());
}

}  // namespace
}  // namespace kestrel
