/*
 * Tests the statistics chart on its own and the statistics screen inside the real menu. The chart
 * tests build a canvas with a 140 x 90 holder, draw into it and examine the named children that
 * appear; the screen tests write to the store or profile, open the screen by tapping and read its
 * cards, input field and share button. Both fixtures fix the wall clock, since the day labels and
 * the daily keys depend on the date, and release it in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/DeviceCulture.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/ui/UiWidgets.h"
#include "game/menu/statistics/LineChart.h"
#include "game/menu/statistics/MenuStatistics.h"
#include "game/menu/statistics/StatisticsShare.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/statistics/StatsManager.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace kestrel {
namespace {

using engine::GameObject;
using S = MenuState;

// Looks at direct children only and keeps their order, which the tests rely on to tell the series
// apart.
std::vector<GameObject*> Live(GameObject& holder, const std::string& name) {
    std::vector<GameObject*> found;
    for (engine::Transform* child : holder.GetTransform()->Children())
        if (child->GetGameObject() && child->GetGameObject()->Name() == name) found.push_back(child->GetGameObject());
    return found;
}

std::vector<std::string> Texts(const std::vector<GameObject*>& labels) {
    std::vector<std::string> texts;
    for (GameObject* label : labels) texts.push_back(label->GetComponent<engine::Text>()->GetText());
    return texts;
}

class LineChartTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A Sunday, so the eight day labels run from the Sunday a week before up to today.
        engine::WallClock::SetOverride(engine::DateTime{2027, 1, 3, 12});
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        holder = &UiWidgets::Node(*canvas, "Chart", UiWidgets::At({0.5f, 0.5f}, {0, 0}, {140, 90}));
        chart = holder->AddComponent<LineChart>();
        chart->chartHolder.Reset(holder->GetComponent<engine::RectTransform>());
        StepFrames(1);
    }
    void TearDown() override {
        // The override is not tied to the fixture's lifetime, so without this later tests would
        // keep the fixed date.
        engine::WallClock::SetOverride(std::nullopt);
        GameTest::TearDown();
    }
    void Draw(const std::vector<int>& main, const std::vector<int>& back, int minimum) {
        chart->DrawChart(main, back, minimum);
        StepFrames(1);  // the old children go at the end of the frame
    }

    GameObject* canvas = nullptr;
    GameObject* holder = nullptr;
    LineChart* chart = nullptr;
};

TEST_F(LineChartTest, SmallValuesAreScaledToTheMinimum) {
    Draw({1, 2, 3, 4, 5, 6, 7, 8}, {}, 20);
    EXPECT_EQ(chart->width, 140);
    EXPECT_EQ(chart->height, 90);
    EXPECT_EQ(Live(*holder, "grid").size(), 8u + 4u);
    const std::vector<std::string> labels = Texts(Live(*holder, "label"));
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 8),
              (std::vector<std::string>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    // The labels fit a whole-number step: 20 / 3 = 6 gives 0, 6 and 12, and the last is the top
    // itself, 20, not 18.
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 8, labels.end()),
              (std::vector<std::string>{"0", "6", "12", "20"}));
    const std::vector<GameObject*> points = Live(*holder, "point");
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(Live(*holder, "connect").size(), 7u);
    const engine::Vector2 last = points[7]->GetComponent<engine::RectTransform>()->AnchoredPosition();
    // Eight points share seven gaps of 20, so the last sits at x = 140 + 1 = 141 and y = 90 * 8 /
    // 20 + 1 = 37.
    EXPECT_FLOAT_EQ(last.x, 140.f / 7 * 7 + 1);
    EXPECT_FLOAT_EQ(last.y, 90.f * 8 / 20 + 1);
    EXPECT_EQ(points[0]->GetComponent<engine::Image>()->GetColor(), LineChart::kMainColor);
}

TEST_F(LineChartTest, BothSeriesSetTheScaleAndTheBackSeriesIsDrawnFirst) {
    struct Case {
        std::vector<int> main, back;
        int minimum;
        int top;
    };
    // The top is the largest of both series and the minimum, held to kSeriesCap: 95 comes from the
    // back series, 10 from the minimum, and 250000 is cut down to the cap.
    for (const Case& c : {Case{{1, 70}, {}, 60, 70}, Case{{5}, {0, 95}, 60, 95}, Case{{3}, {2}, 10, 10},
                          Case{{250000}, {}, 20, LineChart::kSeriesCap}})
        EXPECT_EQ(LineChart::TopOf(c.main, c.back, c.minimum), c.top);
    Draw({10, 20, 30, 40, 50, 60, 70, 80}, {5, 5, 5, 5, 5, 5, 5, 90}, 60);
    const std::vector<GameObject*> points = Live(*holder, "point");
    ASSERT_EQ(points.size(), 16u);
    EXPECT_EQ(points[0]->GetComponent<engine::Image>()->GetColor(), LineChart::kBackColor);
    EXPECT_EQ(points[8]->GetComponent<engine::Image>()->GetColor(), LineChart::kMainColor);
    // Seven links for each series of eight points; one running chain of 16 would have 15.
    EXPECT_EQ(Live(*holder, "connect").size(), 14u);
    const std::vector<std::string> labels = Texts(Live(*holder, "label"));
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 8, labels.end()),
              (std::vector<std::string>{"0", "30", "60", "90"}));
    // Drawing again replaces everything.
    Draw({1}, {}, 20);
    EXPECT_EQ(Live(*holder, "point").size(), 1u);
    // The grid keeps its 8 + 4 lines even with a single point to draw.
    EXPECT_EQ(Live(*holder, "grid").size(), 12u);
}

class MenuStatisticsTest : public test::MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        // The store keys used below carry dates such as 12/30/2026, so the pattern and the day
        // must both be fixed for them to match.
        DeviceCulture::OverrideShortDatePattern("M/d/yyyy");
        engine::WallClock::SetOverride(engine::DateTime{2026, 12, 30, 18});
    }
    void TearDown() override {
        engine::WallClock::SetOverride(std::nullopt);
        MenuSceneFixture::TearDown();
    }
    std::string ValueOf(const std::string& card) {
        GameObject* go = Util::GetChildWithName(Active(card), "Value");
        return go ? go->GetComponent<engine::Text>()->GetText() : "(no value)";
    }
    void OpenStatistics() {
        LoadMenu();
        Tap("StatisticsButton");
        StepSeconds(0.6f);
        ASSERT_TRUE(MenuStateManager::NowIs(S::Statistics));
    }
};

TEST_F(MenuStatisticsTest, TheCardsShowTheStoredStatistics) {
    store->SetInt("stat__Kills", 30);
    store->SetInt("stat__Deaths", 20);
    store->SetInt("stat__Wins", 3);
    store->SetInt("stat__Headshots", 6);
    store->SetInt("stat__GamesFinished", 4);
    store->SetInt("stat__12/30/2026_Kills", 9);
    store->SetInt("stat__12/29/2026_Deaths", 2);
    store->SetInt("stat_rifle2_WeaponBought", 3);
    OpenStatistics();
    EXPECT_EQ(AlphaOf("MenuStatistics"), 1.f);
    EXPECT_TRUE(ClickableOf("MenuStatistics"));
    // 30 kills / 20 deaths = 1.50. With no stored losses the next card shows 3/0, so 4 games minus
    // 3 wins is not taken as a loss, and 6 headshots in 30 kills make 20%.
    EXPECT_EQ(ValueOf("Stat_KD"), "1.50");
    EXPECT_EQ(ValueOf("Stat_WinLose"), "3/0");
    EXPECT_EQ(ValueOf("Stat_Headshots"), "20%");
    EXPECT_EQ(ValueOf("Stat_CT_T"), "0.0");
    // Only the 9 kills keyed to the fixed day count here, not the 30 of the overall total.
    EXPECT_EQ(ValueOf("Stat_KD_Chart"), "9 kills");
    EXPECT_EQ(ValueOf("Stat_GamesFinished"), "4 games");
    EXPECT_FALSE(ValueOf("Stat_FavWeapon").empty());
    const engine::Image* fill = Util::GetChildWithName(Active("Stat_KD"), "Fill")->GetComponent<engine::Image>();
    // The fill matches kills over kills and deaths together: 30 / 50 = 0.6.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);
    GameObject* chart = Util::GetChildWithName(Active("Stat_KD_Chart"), "Chart");
    // Two series of eight days; days without a stored value still get a point.
    EXPECT_EQ(Live(*chart, "point").size(), 16u);

    // Looked up inside the panel, because other panels have a CloseButton as well.
    GameObject* close = Util::GetChildWithName(Active("MenuStatistics"), "CloseButton");
    ASSERT_NE(close, nullptr);
    const engine::Vector2 centre = close->GetComponent<engine::RectTransform>()->WorldRect().Center();
    engine::EventSystem::Get().PointerDown(0, centre);
    engine::EventSystem::Get().PointerUp(0, centre);
    StepSeconds(0.6f);
    EXPECT_TRUE(MenuStateManager::NowIs(S::Main));
    EXPECT_FALSE(ClickableOf("MenuStatistics"));
}

TEST_F(MenuStatisticsTest, OnlyAValidNicknameIsStored) {
    PrefsManager::SaveNickname("Falcon");
    OpenStatistics();
    auto* input = Active("StatsNicknameInput")->GetComponent<engine::InputField>();
    EXPECT_EQ(input->GetText(), "Falcon");
    // Each breaks one rule: a leading digit, only 3 characters, and 24 characters against a limit
    // of 20.
    for (const char* bad : {"7Hawks", "Owl", "ThisNicknameIsFarTooLong"}) {
        input->SetText(bad);
        EXPECT_EQ(input->TextComponent()->GetColor(), Colors::orange) << bad;
        // SetText is enough to recolour the text; the event is raised by hand because storing
        // belongs to the end of editing.
        input->onEndEdit.Invoke(bad);
        EXPECT_EQ(PrefsManager::GetNickname(), "Falcon") << bad;
    }
    input->SetText("Kestrel7");
    EXPECT_EQ(input->TextComponent()->GetColor(), Colors::white);
    input->onEndEdit.Invoke("Kestrel7");
    EXPECT_EQ(PrefsManager::GetNickname(), "Kestrel7");
    EXPECT_TRUE(PrefsManager::IsNicknameChanged());
}

TEST_F(MenuStatisticsTest, ShareSendsTheScreenWithItsText) {
    std::vector<std::string> shared;
    // Installed before the tap so that the share reaches this recorder; if it were not called,
    // shared would stay empty and the comparison would fail.
    StatisticsShare::Install([&](const std::string& image, const std::string& text) {
        shared = {image, text};
    });
    OpenStatistics();
    Tap("ShareButton");
    EXPECT_EQ(shared, (std::vector<std::string>{"Image.png", "Checkout my stats in KTR: Kestrel"}));
}

}  // namespace
}  // namespace kestrel
