/*
 * Checks the daily streak panel of the main menu: its pure figure and text helpers first, then the
 * loaded menu scene. The fixture pins the date format and the wall clock and writes today's tasks
 * into the store, so what the panel shows follows from known data. Tests add their own store
 * entries before LoadMenu, then read the active objects by name. Stepping time drives the panel's
 * animation, while the pinned clock holds the countdown still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/DeviceCulture.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/menu/streak/DayInfoItem.h"
#include "game/menu/streak/MenuDailyStreakUiManager.h"
#include "game/menu/streak/TaskItem.h"
#include "game/progression/streak/DailyStreakCasesManager.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace kestrel {
namespace {

using engine::DateTime;
using engine::GameObject;
using Ui = MenuDailyStreakUiManager;

TEST(MenuDailyStreakFiguresTest, ProgressAndCountdownTexts) {
    struct Progress {
        float share;
        float fill;
        const char* text;
        bool complete;
    };
    // An empty bar still shows a sliver of 0.07, so the fill is not simply the share. The
    // percentage is cut, not rounded: 2/3 reads 66%, not 67%. Only a share of 1 counts as
    // complete.
    for (Progress p : {Progress{0, 0.07f, "0%", false}, Progress{1.f / 3, 1.f / 3, "33%", false},
                       Progress{2.f / 3, 2.f / 3, "66%", false}, Progress{1, 1, "100%", true}}) {
        EXPECT_FLOAT_EQ(Ui::ProgressFill(p.share), p.fill) << p.text;
        EXPECT_EQ(Ui::ProgressText(p.share), p.text);
        EXPECT_EQ(Ui::ProgressComplete(p.share), p.complete) << p.text;
    }
    struct Countdown {
        DateTime now;
        const char* text;
    };
    // The countdown runs to the next midnight: at 13:05:00 there are 10:55:00 left. Midnight
    // itself reads 00:00:00 rather than 24:00:00, and one second later the text jumps to 23:59:59.
    for (Countdown c : {Countdown{{2026, 12, 31, 23, 59, 30}, "00:00:30"}, Countdown{{2026, 12, 31, 0, 0, 0}, "00:00:00"},
                        Countdown{{2026, 12, 31, 0, 0, 1}, "23:59:59"}, Countdown{{2026, 1, 31, 13, 5, 0}, "10:55:00"}})
        EXPECT_EQ(Ui::CountdownText(c.now), c.text);
}

class MenuDailyStreakTest : public test::MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        // The store keys below carry the date in this pattern, 12/30/2026, so the two must agree
        // for the panel to find today's entries.
        DeviceCulture::OverrideShortDatePattern("M/d/yyyy");
        // At 18:00 six hours remain of the day, which is the 06:00:00 the timer test expects.
        engine::WallClock::SetOverride(DateTime{2026, 12, 30, 18, 0, 0});  // a Wednesday
        store->SetString("daily_streak_tasks_12/30/2026", "Make10Kills,WinClassicMode,Win3Games");
        // Twelve kills against the ten the task asks for: one task of three is passed, and
        // progress stands at 33%.
        store->SetInt("daily_streak_task_12/30/2026_Make10Kills", 12);
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into whichever test runs next.
        engine::WallClock::SetOverride(std::nullopt);
        MenuSceneFixture::TearDown();
    }
    // The object must be active and carry a Text, since neither pointer is checked. Use Active
    // alone to test whether something is hidden, because it gives null then.
    std::string TextOf(const std::string& name) { return Active(name)->GetComponent<engine::Text>()->GetText(); }
};

TEST_F(MenuDailyStreakTest, ThePanelShowsTodaysTasksProgressAndCountdown) {
    LoadMenu();
    std::vector<std::string> descriptions;
    for (int i = 0; i < 3; ++i)
        descriptions.push_back(Util::GetChildWithName(Active("TaskItem" + std::to_string(i)), "Description")
                                   ->GetComponent<engine::Text>()
                                   ->GetText());
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Make 10 kills on any map", "Win 1 game in Classic Mode",
                                                       "Win 3 games on any map"}));
    auto* first = Active("TaskItem0")->GetComponent<TaskItem>();
    // The twelve stored kills pass the first task; the second has no stored progress and keeps the
    // open colour.
    EXPECT_EQ(first->statusIcon->GetColor(), TaskItem::kPassedColor);
    EXPECT_EQ(Active("TaskItem1")->GetComponent<TaskItem>()->statusIcon->GetColor(), TaskItem::kOpenColor);
    EXPECT_EQ(TextOf("ProgressText"), "33%");
    auto* ui = Find<MenuDailyStreakUiManager>();
    EXPECT_NEAR(ui->progressLine->FillAmount(), 1.f / 3, 1e-5);
    EXPECT_EQ(ui->progressCircle->GetColor(), TaskItem::kOpenColor);
    EXPECT_NE(Active("TimePrize"), nullptr);
    EXPECT_EQ(Active("CaseReady"), nullptr);
    StepSeconds(0.5f);
    // Half a second was stepped, yet the text shows the full six hours because the overridden
    // clock does not advance.
    EXPECT_EQ(TextOf("TimerText"), "06:00:00");
    // The countdown gives way to the case picture, and comes back after ten seconds.
    StepSeconds(2.5f);  // 4 s after the panel's first frame
    EXPECT_NE(Active("Timer"), nullptr);
    EXPECT_EQ(Active("CasePicture"), nullptr);
    // Reaches about 5.5 s after the panel's first frame, so the swap has to fall between 4 s and
    // that point.
    StepSeconds(1.5f);
    EXPECT_EQ(Active("Timer"), nullptr);
    EXPECT_NE(Active("CasePicture"), nullptr);
    // Eleven seconds outlast the ten the picture stays, with a second to spare for the change
    // back.
    StepSeconds(11.f);
    EXPECT_NE(Active("Timer"), nullptr);
    EXPECT_EQ(Active("CasePicture"), nullptr);
}

TEST_F(MenuDailyStreakTest, AnEarnedCaseShowsTheOpenButtonWhichLoadsTheCaseScene) {
    LoadMenu();
    EXPECT_EQ(Active("DailyCaseOpenButton"), nullptr);
    Find<MenuDailyStreakUiManager>()->OnCaseOpenClick();  // no case yet: nothing
    StepSeconds(2.f);
    // The scene index is still that of the menu two seconds after the click, long enough for a
    // load to have shown.
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0);
    DailyStreakCasesManager::IncreaseCases();
    // Leaving Main and returning shows the panel again now that a case has been earned; the button
    // is looked for only after that.
    MenuStateManager::UpdateState(MenuState::Statistics);
    MenuStateManager::UpdateState(MenuState::Main);
    StepSeconds(0.6f);
    EXPECT_EQ(Active("TimePrize"), nullptr);
    ASSERT_NE(Active("DailyCaseOpenButton"), nullptr);
    Tap("DailyCaseOpenButton");
    StepSeconds(2.f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(Map::CaseOpen));
}

TEST_F(MenuDailyStreakTest, TheDayBarShowsSevenDaysAroundTodayAndTheStreak) {
    // The install date lies before the whole week on the bar, so Sunday the 27th, which has no
    // completion entry, is marked as not complete.
    store->SetString("pref_install_time", "2026_12_01_10_00_00");
    store->SetInt("daily_streak_tasks_complete_12/29/2026", 1);
    store->SetInt("daily_streak_tasks_complete_12/28/2026", 1);
    LoadMenu();
    std::vector<std::string> names;
    std::vector<engine::Color> marks;
    for (int i = 0; i < 7; ++i) {
        GameObject* day = Active("DayInfoItem" + std::to_string(i));
        ASSERT_NE(day, nullptr) << i;
        names.push_back(Util::GetChildWithName(day, "DayName")->GetComponent<engine::Text>()->GetText());
        marks.push_back(day->GetComponent<DayInfoItem>()->statusIcon->GetColor());
    }
    // The bar runs from Sunday to Saturday with Wednesday the 30th at index 3. It crosses the
    // year's end, as its last two days fall in January.
    EXPECT_EQ(names, (std::vector<std::string>{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}));
    EXPECT_EQ(marks, (std::vector<engine::Color>{DayInfoItem::kNotCompleteColor, DayInfoItem::kCompleteColor,
                                                 DayInfoItem::kCompleteColor, DayInfoItem::kCurrentColor,
                                                 DayInfoItem::kUnknownColor, DayInfoItem::kUnknownColor,
                                                 DayInfoItem::kUnknownColor}));
    // The 28th and 29th are complete and the 27th is not, giving 2. Today is still unfinished, and
    // neither adds to the streak nor breaks it.
    EXPECT_EQ(TextOf("DaysCount"), "2");
}

}  // namespace
}  // namespace kestrel
