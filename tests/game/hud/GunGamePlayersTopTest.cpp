/*
 * Checks the gun game standings panel against the match roster: row order, texts, team backgrounds
 * and the marks for leaders and for the local player. The fixture starts a gun game match, builds
 * the panel on its own canvas and keeps a pointer to it in top. Tests change the shared player
 * records, refresh the panel directly or through a kill, and read the result back with Rows. The
 * roster is sorted by level during a refresh, so row i is compared with the i-th player who has
 * not left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/Sprite.h"
#include "game/hud/gungame/GunGamePlayersTop.h"
#include "game/hud/gungame/GunGameStandings.h"
#include "game/hud/gungame/PlayerTopItem.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/GameResultsHolder.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

// A new sprite comes from each call. The tests compare shared pointers, so two pictures with equal
// pixels still count as different.
std::shared_ptr<engine::Sprite> Picture() {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4));
}

class GunGamePlayersTopTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        // Pictures of our own, so the rows' backgrounds can be told apart.
        engine->GetResources().RegisterAsset(content::icons::kTeamBackCt, ctBack);
        engine->GetResources().RegisterAsset(content::icons::kTeamBackT, tBack);
        StartGunGame(Team::CT);
        engine::GameObject* ui = engine::GameObject::Create("standings");
        ui->AddComponent<engine::Canvas>();
        BuildGunGamePlayersTop(*ui);
        top = ui->GetComponentInChildren<GunGamePlayersTop>();
        ASSERT_NE(top, nullptr);
    }
    // Returns the rows in child order, which is the order the tests take as the ranking. Children
    // without a PlayerTopItem and rows no longer alive are left out, so the size counts only rows
    // still in use.
    std::vector<PlayerTopItem*> Rows() const {
        std::vector<PlayerTopItem*> rows;
        for (engine::Transform* child : top->GetTransform()->Children())
            if (auto* row = child->GetGameObject()->GetComponent<PlayerTopItem>(); row && row->IsAlive())
                rows.push_back(row);
        return rows;
    }

    // Member initialisers run before SetUp, so both pictures exist when they are registered there.
    std::shared_ptr<engine::Sprite> ctBack = Picture(), tBack = Picture();
    GunGamePlayersTop* top = nullptr;
};

TEST_F(GunGamePlayersTopTest, RowsFollowTheLevelsWithLeaderAndOwnMarks) {
    auto ct = Side(Team::CT), t = Side(Team::T);
    ct[0]->ggLevel = 3;  // the local player
    ct[1]->ggLevel = 5;
    ct[2]->ggLevel = 5;
    t[0]->ggLevel = 7;
    // The highest level belongs to a player who has left. That player gets no row, so the T leader
    // must be the one with level 7.
    t[1]->ggLevel = 9;
    t[1]->isLeftRoom = true;
    top->UpdatePlayersTop();

    const auto& roster = Roster()->GetPlayersData();
    // The roster still contains the player who left, so its order is checked over everyone before
    // the filter below.
    for (size_t i = 1; i < roster.size(); ++i) EXPECT_GE(roster[i - 1]->ggLevel, roster[i]->ggLevel) << i;
    std::vector<std::shared_ptr<PlayerData>> kept;
    for (const auto& r : roster)
        if (!r->isLeftRoom) kept.push_back(r);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), kept.size());
    bool seenCt = false, seenT = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kept[i]->nickname);
        // A reference to the flag of this row's side; setting it at the end of the pass makes
        // later rows of that side expect no leader mark. With levels 7 (T), 5 (CT) and 5 (CT), the
        // first two rows are marked and the third is not.
        bool& seen = kept[i]->team == Team::T ? seenT : seenCt;
        EXPECT_EQ(rows[i]->level->GetText(), std::to_string(kept[i]->ggLevel));
        EXPECT_EQ(rows[i]->nickname->GetText(), kept[i]->nickname);
        EXPECT_EQ(rows[i]->playerTeamBack->GetSprite(), kept[i]->team == Team::T ? tBack : ctBack);
        EXPECT_EQ(rows[i]->topPlayerMark->ActiveSelf(), !seen);
        EXPECT_EQ(rows[i]->playerMark->ActiveSelf(), kept[i] == GameResultsHolder::Get().myPlayerData);
        seen = true;
    }
    // Equal levels may come in either order; both leaders are the first of their side.
    EXPECT_EQ(rows[0]->level->GetText(), "7");
    EXPECT_TRUE(rows[0]->topPlayerMark->ActiveSelf());
    EXPECT_EQ(rows[1]->level->GetText(), "5");
    EXPECT_TRUE(rows[1]->topPlayerMark->ActiveSelf());
    EXPECT_EQ(rows[2]->level->GetText(), "5");
    EXPECT_FALSE(rows[2]->topPlayerMark->ActiveSelf());
}

TEST_F(GunGamePlayersTopTest, ALaterRefreshFillsTheSameRowsAndDropsTheSpareOnes) {
    top->UpdatePlayersTop();
    auto before = Rows();
    ASSERT_EQ(before.size(), Roster()->GetPlayersData().size());
    auto t = Side(Team::T);
    // Level 4 moves this player to the top, while the next line removes one player, so one row
    // fewer is expected.
    t[0]->ggLevel = 4;
    t[1]->isLeftRoom = true;
    top->UpdatePlayersTop();

    auto rows = Rows();
    ASSERT_EQ(rows.size(), before.size() - 1);
    // Compares row pointers, not contents: the remaining rows must be the same objects in the same
    // order, refilled with other players.
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), before.begin()));
    EXPECT_EQ(rows[0]->nickname->GetText(), t[0]->nickname);
    EXPECT_EQ(rows[0]->level->GetText(), "4");
    EXPECT_EQ(rows[0]->playerTeamBack->GetSprite(), tBack);
    EXPECT_TRUE(rows[0]->topPlayerMark->ActiveSelf());
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_NE(rows[i]->nickname->GetText(), t[1]->nickname);
        EXPECT_EQ(rows[i]->playerMark->ActiveSelf(),
                  rows[i]->nickname->GetText() == GameResultsHolder::Get().myPlayerData->nickname);
    }
}

TEST_F(GunGamePlayersTopTest, AKillRebuildsTheRowsAndAGonePanelIsLeftAlone) {
    int killer = Side(Team::T)[2]->actorId;
    // Two kills are set by hand, so the kill below is the third. No refresh is called here; the
    // kill itself has to rebuild the rows.
    Record(killer)->kills = 2;
    Kill(Side(Team::CT)[1]->actorId, killer);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), Roster()->GetPlayersData().size());
    EXPECT_EQ(rows[0]->nickname->GetText(), Record(killer)->nickname);
    EXPECT_EQ(rows[0]->level->GetText(), "2");

    engine::Destroy(top->GetGameObject());
    // These calls still go through top, so they need the destroyed component's memory to outlast
    // Destroy.
    top->UpdatePlayersTop();
    EXPECT_TRUE(Rows().empty());
    Kill(Side(Team::CT)[2]->actorId, killer);
    // Two preset kills plus the two made here give 4, so the second kill was counted although the
    // panel was gone.
    EXPECT_EQ(Record(killer)->kills, 4);
}

}  // namespace
}  // namespace kestrel
