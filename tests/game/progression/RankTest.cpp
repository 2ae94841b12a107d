/*
 * Checks how a total score becomes a rank and how that rank reaches the screen. A test stores a
 * total and loads a scene, whose holder rebuilds the level and the score inside it from the XP
 * table; AddScore then moves both on from there. RankManager is shared state, so the fixture
 * resets its level and score by hand before each test. The later tests read the same state through
 * names, colours, badge pictures and bound texts. In the comments below, T(n) is the total at
 * which level n ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/listeners/IOnNewRank.h"
#include "game/foundation/listeners/IOnRankScoreChange.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/ProgressionContent.h"
#include "game/progression/RankBadges.h"
#include "game/progression/RankManager.h"
#include "game/progression/RankUiManager.h"
#include "game/progression/XpManager.h"
#include "game/progression/XpManagerHolder.h"
#include "game/progression/XpTable.h"
#include "game/progression/bindings/BindingCoinsText.h"
#include "game/progression/bindings/BindingNicknameText.h"
#include "game/progression/bindings/BindingScoreText.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using engine::GameObject;

// Both announcements come without a value, so counting them is all a listener can do.
class RankProbe : public engine::Component, public IOnNewRank, public IOnRankScoreChange {
public:
    void OnNewRank() override { ++newRanks; }
    void OnRankScoreChange() override { ++scoreChanges; }
    int newRanks = 0, scoreChanges = 0;
};

class RankTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ProgressionContent::Register(engine->GetResources());
        RankManager::Get().level = 1;
        RankManager::Get().currentScore = 0;
        engine->RegisterScene(0, "menu", [](engine::Scene&) { AddHolder(); });
        // Each scene brings a holder of its own, so going from scene 0 to scene 1 creates a second
        // one that has to give way.
        engine->RegisterScene(1, "result", [](engine::Scene&) { AddHolder(); });
    }
    static GameObject* AddHolder() {
        GameObject* go = GameObject::Create("XpManagerHolder");
        // XpManager goes on first, so it is already on the object when the holder is added.
        go->AddComponent<XpManager>();
        go->AddComponent<XpManagerHolder>();
        return go;
    }
    // A run of the program with `total` stored: the first scene's holder rebuilds the rank.
    void StartWithTotal(int total) {
        // Must be stored before the load, because the holder rebuilds the rank from this value.
        store->SetInt("pref_player_score", total);
        engine->LoadSceneNow(0);
    }
    static GameObject* AddText(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Text>();
        return go;
    }
    static std::string TextOf(GameObject* go) { return go->GetComponent<engine::Text>()->GetText(); }
};

TEST_F(RankTest, NewInstallation) {
    StartWithTotal(0);
    EXPECT_EQ(RankManager::GetCurrentRankNumber(), 1);
    EXPECT_EQ(RankManager::GetCurrentRankName(), "BEGINNER I");
    EXPECT_EQ(RankManager::GetCurrentScore(), 0);
    EXPECT_FLOAT_EQ(RankManager::GetCurrentRankFill(), 0.f);
    EXPECT_EQ(RankManager::GetCurrentRankImageIndex(), 0);
    EXPECT_EQ(RankManager::GetCurrentRankColor(RankManager::Get().level), Colors::white);
    EXPECT_EQ(RankManager::GetPrevLevelXP(), 0);
    // The first entry of the table, T(1) = 300. Nothing lies below level 1, hence the 0 above.
    EXPECT_EQ(RankManager::GetCurrentXpValue(), 300);
}

TEST_F(RankTest, ExactThresholdStaysBelowAfterARestartButMovesUpWhenEarned) {
    // The total equals T(1). The rebuild moves up only past a threshold, so level 1 stays with a
    // full bar, 300 / 300.
    StartWithTotal(300);
    EXPECT_EQ(RankManager::Get().level, 1);
    EXPECT_FLOAT_EQ(RankManager::GetCurrentRankFill(), 1.f);

    // Back to the start without a reload, so that the same 300 points now arrive through AddScore.
    RankManager::Get().level = 1;
    RankManager::Get().currentScore = 0;
    RankProbe* probe = GameObject::Create("probe")->AddComponent<RankProbe>();
    RankManager::AddScore(300);
    EXPECT_EQ(RankManager::Get().level, 2);
    // AddScore moves up on reaching the threshold and takes it off: 300 - 300 leaves an empty bar.
    EXPECT_FLOAT_EQ(RankManager::GetCurrentRankFill(), 0.f);
    EXPECT_EQ(probe->newRanks, 1);
    EXPECT_EQ(probe->scoreChanges, 1);
}

TEST_F(RankTest, RebuildPlacesTheTotalInsideItsRank) {
    // T(2) = 700, T(3) = 1200: 820 is 120 into a rank of 500.
    StartWithTotal(820);
    EXPECT_EQ(RankManager::Get().level, 3);
    EXPECT_EQ(RankManager::Get().currentScore, 120);
    // The size of the rank alone, 1200 - 700, while GetPrevLevelXP gives the total where the rank
    // begins.
    EXPECT_EQ(RankManager::GetScoreToNextLevel(), 500);
    EXPECT_EQ(RankManager::GetPrevLevelXP(), 700);
}

TEST_F(RankTest, AtMostOneRankPerAddedScore) {
    StartWithTotal(0);
    // Level 1 takes 300 of the 5000 and the other 4700 stay as score, although level 2 needs only
    // 700 - 300 = 400.
    RankManager::AddScore(5000);
    EXPECT_EQ(RankManager::Get().level, 2);
    EXPECT_EQ(RankManager::Get().currentScore, 4700);
    // The surplus is looked at again on the next call, so even 0 points bring one more level.
    RankManager::AddScore(0);
    EXPECT_EQ(RankManager::Get().level, 3);
}

TEST_F(RankTest, NamesColoursAndBadgesByLevel) {
    struct Case {
        int level;
        const char* name;
        engine::Color colour;
        int image;
    };
    // Up to level 36 a name covers nine levels, and the picture index is (level - 1) % 9: level 9
    // gives 8, level 10 gives 0 under the next name. Levels 37 and 100 lie past the four names and
    // expect the first name in green.
    for (const Case& c : std::vector<Case>{{1, "BEGINNER I", Colors::white, 0},
                                           {9, "BEGINNER IX", Colors::white, 8},
                                           {10, "MEDIUM I", Colors::blue, 0},
                                           {19, "MASTER I", Colors::orange, 0},
                                           {28, "PRO I", Colors::red, 0},
                                           {36, "PRO IX", Colors::red, 8},
                                           {37, "BEGINNER I", Colors::green, 0},
                                           {100, "BEGINNER I", Colors::green, 0}}) {
        SCOPED_TRACE(c.level);
        // Sets the shared level directly, since the name and the picture are read from it; only
        // the colour takes the level as an argument.
        RankManager::Get().level = c.level;
        EXPECT_EQ(RankManager::GetCurrentRankName(), c.name);
        EXPECT_EQ(RankManager::GetCurrentRankColor(c.level), c.colour);
        EXPECT_EQ(RankManager::GetCurrentRankImageIndex(), c.image);
    }
}

TEST_F(RankTest, LevelIsCappedAtTheLastEntryOfTheTable) {
    StartWithTotal(2'000'000'000);
    EXPECT_EQ(RankManager::Get().level, 100);
    EXPECT_EQ(RankManager::Get().currentScore, 2'000'000'000 - 514'800);  // minus T(99)
    // The score becomes 1'999'485'200 + 1'000'000 = 2'000'485'200, still below the largest 32-bit
    // int, 2'147'483'647.
    RankManager::AddScore(1'000'000);
    EXPECT_EQ(RankManager::Get().level, 100);
    // The fill is not held at 1 on the last level, because the score goes on growing there.
    EXPECT_GT(RankManager::GetCurrentRankFill(), 1.f);
}

TEST_F(RankTest, UnknownCurveAnswersMinusOne) {
    StartWithTotal(0);
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(XpManagerHolder::get()->xpManager->GetXPValue("prestige", 1), -1.f);
    EXPECT_TRUE(log.Contains("GraphName is invalid!"));
}

TEST_F(RankTest, BrokenTablesAreRejectedWithAReason) {
    engine::LogCapture log;
    EXPECT_EQ(XpTable::Parse("{\"XPGroupList\": [", "broken.json"), nullptr);
    // Totals have to rise along the list, so 200 after 300 is refused although the JSON itself is
    // valid.
    EXPECT_EQ(
        XpTable::Parse(R"({"XPGroupList":[{"GraphName":"level","XPValueList":[300,200]}]})", "down.json"),
        nullptr);
    EXPECT_EQ(XpTable::Parse(R"({"XPGroupList":[{"GraphName":"level","XPValueList":"300"}]})", "typed.json"),
              nullptr);
    // One line for each refused text: cut off, falling, and a string in place of the list.
    EXPECT_EQ(log.Lines().size(), 3u);
    auto table = XpTable::Parse(XpTable::BuiltInJson(), "built-in");
    ASSERT_NE(table, nullptr);
    // 100 entries match the highest level, 100.
    ASSERT_EQ(table->XPGroupList.at(0).XPValueList.size(), 100u);
}

TEST_F(RankTest, TheFirstHolderSurvivesLoadsAndLaterOnesRemoveTheirObject) {
    StartWithTotal(820);
    XpManagerHolder* first = XpManagerHolder::get();
    ASSERT_NE(first, nullptr);

    RankManager::AddScore(100);  // earned this run, not yet stored
    engine->LoadSceneNow(1);
    EXPECT_EQ(XpManagerHolder::get(), first);
    // 120 from the rebuild plus the 100 just earned. A second rebuild from the stored 820 would
    // have put it back to 120.
    EXPECT_EQ(RankManager::Get().currentScore, 220);  // no second rebuild
    EXPECT_EQ(engine->FindObjectsOfType<XpManager>().size(), 1u);
    // The later holder removed its whole object, and the surviving one is not among the roots of
    // the new scene.
    EXPECT_EQ(engine->ActiveScene()->RootObjects().size(), 0u);
}

TEST_F(RankTest, BindingTextsShowStoredValuesAndAnnouncements) {
    StartWithTotal(0);
    store->SetInt("pref_all_coins", 20000);
    store->SetString("pref_nickname", "Falcon");
    GameObject* score = AddText("score");
    score->AddComponent<BindingScoreText>();
    GameObject* coins = AddText("coins");
    coins->AddComponent<BindingCoinsText>();
    GameObject* nick = AddText("nick");
    nick->AddComponent<BindingNicknameText>();
    StepFrames(1);
    EXPECT_EQ(TextOf(score), "0/300");
    EXPECT_EQ(TextOf(coins), "20000");
    EXPECT_EQ(TextOf(nick), "Falcon");

    // No frame is stepped between these calls and the checks, so the texts must change during the
    // announcements themselves.
    PrefsManager::IncreasePlayerCoins(-15000);
    PrefsManager::SaveNickname("Osprey");
    RankManager::AddScore(120);
    EXPECT_EQ(TextOf(coins), "5000");
    EXPECT_EQ(TextOf(nick), "Osprey");
    EXPECT_EQ(TextOf(score), "120/300");
    StepSeconds(0.5f);  // the delayed layout passes run on live texts only
    engine::Destroy(score);
    // Nothing is compared after this. The test passes if neither the announcement nor the delayed
    // layout passes trip over the destroyed text.
    RankManager::AddScore(1);
    StepSeconds(0.5f);
}

TEST_F(RankTest, BadgeViewShowsFillPictureColourAndName) {
    StartWithTotal(7500 + 650);  // level 11: T(10) = 7500, rank size 1300
    GameObject* view = GameObject::Create("rank");
    auto* fill = view->AddComponent<engine::Image>();
    auto* badge = GameObject::Create("badge", view->GetTransform())->AddComponent<engine::Image>();
    auto* name = AddText("name");
    auto* ui = view->AddComponent<RankUiManager>();
    // The targets are assigned before the first frame runs, so the view finds them when it fills
    // them in.
    ui->fill = fill;
    ui->rankImage = badge;
    ui->rankName = name->GetComponent<engine::Text>();
    StepFrames(1);

    EXPECT_EQ(RankManager::Get().level, 11);
    // 8150 - 7500 = 650 points into a rank of 1300.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    ASSERT_NE(badge->GetSprite(), nullptr);
    // Level 11 has picture index (11 - 1) % 9 = 1, and picture names count from 1, so index 1 is
    // "rank2".
    EXPECT_EQ(badge->GetSprite()->GetTexture()->name, "rank2");
    EXPECT_EQ(badge->GetColor(), Colors::blue);
    EXPECT_EQ(TextOf(name), "MEDIUM II");
}

TEST_F(RankTest, NineDistinctWhiteBadges) {
    // Equal pixel buffers fall together in the set, so nine entries at the end mean nine different
    // pictures.
    std::set<std::vector<uint8_t>> pictures;
    for (int i = 1; i <= RankBadges::kCount; ++i) {
        auto tex = engine->GetResources().Load<engine::Texture>("ranks/rank" + std::to_string(i));
        ASSERT_NE(tex, nullptr) << i;
        EXPECT_EQ(tex->Width(), 64);
        EXPECT_EQ(tex->Height(), 64);
        EXPECT_EQ(tex->GetPixel(32, 27), (engine::Color{1, 1, 1, 1})) << i;  // the first chevron
        EXPECT_EQ(tex->GetPixel(0, 0).a, 0.f) << i;
        pictures.insert(tex->Pixels());
    }
    EXPECT_EQ(pictures.size(), 9u);
}

}  // namespace
}  // namespace kestrel
