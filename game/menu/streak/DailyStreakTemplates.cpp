/*
 * Builds the widgets of the daily streak and wires them to their managers. Each half creates its
 * nodes, adds a manager component to its root and stores the labels, images and holders in the
 * manager's fields. Rows and days are not built here: the managers receive MakeTaskItem and
 * MakeDayItem and call them once the data is known. The fields have to be set before the managers'
 * Start runs, since Start fills the widgets through them.
 */
#include "game/menu/streak/DailyStreakTemplates.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/streak/DailyStreakBarManager.h"
#include "game/menu/streak/DayInfoItem.h"
#include "game/menu/streak/MenuDailyStreakUiManager.h"
#include "game/menu/streak/TaskItem.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using M = MenuWidgets;
using W = UiWidgets;
namespace icons = content::icons;

constexpr float kPanelWidth = 172;
constexpr float kTaskHeight = 16;
// Seven days take 7 * 26 = 182; the bar adds 14 for its side margins, 196 in all.
constexpr float kDayWidth = 26;

// A plain coloured circle that takes no raycasts, so it never catches a click meant for something
// else.
engine::Image* Dot(GameObject& parent, const std::string& name, const W::Box& box, const engine::Color& color) {
    engine::Image* dot = W::Icon(parent, name, icons::kCircle, box, color);
    dot->SetRaycastTarget(false);
    return dot;
}

// Rows stack downwards from the top of parent: index 2 sits at y = -32. The text starts empty and
// the dot in the open colour until Refresh is called.
TaskItem* MakeTaskItem(GameObject& parent, int index) {
    GameObject& row = W::Node(parent, "TaskItem" + std::to_string(index),
                              W::Box{{0, 1}, {1, 1}, {0, -index * kTaskHeight}, {0, kTaskHeight}, {0.5f, 1}});
    auto* item = row.AddComponent<TaskItem>();
    item->statusIcon.Reset(Dot(row, "Status", W::At({0, 0.5f}, {4, 0}, {8, 8}, {0, 0.5f}), TaskItem::kOpenColor));
    item->descText.Reset(W::Label(row, "Description", "", 10, W::Box{{0, 0}, {1, 1}, {8, 0}, {-16, 0}},
                                  TextAnchor::MiddleLeft));
    return item;
}

// Days run left to right from the top left corner: index 6 starts at x = 156 and ends at 182, the
// full width of the holder. The name takes the top 14 units and the dot sits near the bottom.
DayInfoItem* MakeDayItem(GameObject& parent, int index) {
    GameObject& day = W::Node(parent, "DayInfoItem" + std::to_string(index),
                              W::At({0, 1}, {index * kDayWidth, 0}, {kDayWidth, 34}, {0, 1}));
    auto* item = day.AddComponent<DayInfoItem>();
    item->dayNameText.Reset(W::Label(day, "DayName", "", 9, W::Box{{0, 1}, {1, 1}, {0, 0}, {0, 14}, {0.5f, 1}},
                                     TextAnchor::MiddleCenter, true, UiWidgets::kDimTextColor));
    item->statusIcon.Reset(Dot(day, "Status", W::At({0.5f, 0}, {0, 4}, {12, 12}, {0.5f, 0}), DayInfoItem::kUnknownColor));
    return item;
}

// The panel hangs from the top right corner of content. From top to bottom it holds the title
// line, the task rows, the progress bar with its circle, and a bottom row with three alternatives.
void AddTasksPanel(GameObject& content) {
    GameObject& panel = W::Node(content, "DailyStreakPanel", W::At({1, 1}, {-M::kEdge, -50}, {kPanelWidth, 116}, {1, 1}));
    W::Card(panel);
    auto* manager = panel.AddComponent<MenuDailyStreakUiManager>();
    M::StaticLabel(panel, "Title", "DAILY TASKS", 11, W::Box{{0, 1}, {1, 1}, {0, -5}, {-14, 14}, {0.5f, 1}},
                   TextAnchor::MiddleLeft, true, UiWidgets::kDimTextColor);
    // Shares the title's box: the title is aligned left and the percentage right, so they form one
    // line.
    manager->progressText.Reset(W::Label(panel, "ProgressText", "0%", 11,
                                         W::Box{{0, 1}, {1, 1}, {0, -5}, {-14, 14}, {0.5f, 1}},
                                         TextAnchor::MiddleRight, true, M::kAccentColor));
    // Room for three rows, 3 * 16 = 48, from y = -21 down to -69. A fourth row would run over the
    // progress track, which is centred at -74, so more tasks need a new layout here.
    GameObject& tasks = W::Node(panel, "Tasks", W::Box{{0, 1}, {1, 1}, {0, -21}, {-8, 3 * kTaskHeight}, {0.5f, 1}});
    manager->scrollContent.Reset(&tasks);
    manager->taskItemTemplate = MakeTaskItem;

    // The track is 172 - 30 = 142 wide and shifted 8 to the left, so it spans x = 7 to 149. That
    // leaves a gap of 4 before the circle, which spans 153 to 164.
    GameObject& track = W::Node(panel, "ProgressTrack", W::Box{{0, 1}, {1, 1}, {-8, -74}, {-30, 5}, {0.5f, 0.5f}});
    W::Card(track, {1, 1, 1, 0.12f});
    GameObject& fill = W::Node(track, "Fill", W::Fill());
    auto* line = fill.AddComponent<engine::Image>();
    // A filled image shows its share from the left through SetFillAmount, so the manager never has
    // to resize the node.
    line->SetType(engine::Image::Type::Filled);
    line->SetFillMethod(engine::Image::FillMethod::Horizontal);
    line->SetFillOrigin(engine::Image::kOriginLeft);
    line->SetColor(M::kAccentColor);
    line->SetRaycastTarget(false);
    manager->progressLine.Reset(line);
    manager->progressCircle.Reset(Dot(panel, "ProgressCircle", W::At({1, 1}, {-8, -74}, {11, 11}, {1, 0.5f}),
                                      TaskItem::kOpenColor));

    // The bottom row: the countdown and the case picture, or the open button, or a plain rule.
    const W::Box row{{0, 0}, {1, 0}, {0, 6}, {-14, 26}, {0.5f, 0}};
    // This node, CaseReady and Divider are all placed at the foot of the panel, and the manager's
    // CheckElementsVisibility keeps just one of them active.
    GameObject& timePrize = W::Node(panel, "TimePrize", row);
    GameObject& timer = W::Node(timePrize, "Timer", W::Fill());
    // The group lets the clock and the text fade together through one alpha.
    manager->timerGroup.Reset(timer.AddComponent<engine::CanvasGroup>());
    W::Icon(timer, "Clock", icons::kClock, W::At({0, 0.5f}, {0, 0}, {14, 14}, {0, 0.5f}), UiWidgets::kDimTextColor);
    // The dashes stay until the manager's first tick. The label is narrowed by 20 and shifted by
    // 10 to leave room for the clock icon.
    manager->timerText.Reset(W::Label(timer, "TimerText", "--:--:--", 15, W::Box{{0, 0}, {1, 1}, {10, 0}, {-20, 0}},
                                      TextAnchor::MiddleCenter, true));
    // Covers the same area as the timer; the manager's Start hides it, and Swap then alternates
    // the two.
    GameObject& casePicture = W::Node(timePrize, "CasePicture", W::Fill());
    manager->caseGroup.Reset(casePicture.AddComponent<engine::CanvasGroup>());
    manager->caseImage.Reset(
        W::Icon(casePicture, "CaseImage", icons::kShop, W::At({0.5f, 0.5f}, {0, 0}, {24, 24}), M::kAccentColor));
    manager->timePrizeObj.Reset(&timePrize);

    GameObject& caseReady = W::Node(panel, "CaseReady", row);
    M::TextButton(caseReady, "DailyCaseOpenButton", "OPEN", W::Fill(), true,
                  M::Call(manager, &MenuDailyStreakUiManager::OnCaseOpenClick), 13);
    manager->caseReadyObj.Reset(&caseReady);
    // Starts hidden, as does the divider, until the manager has looked at the cases and the day.
    caseReady.SetActive(false);

    GameObject& divider = W::Node(panel, "Divider", W::Box{{0, 0}, {1, 0}, {0, 18}, {-14, 2}, {0.5f, 0}});
    W::Card(divider, TaskItem::kPassedColor);
    manager->dividerObj.Reset(&divider);
    divider.SetActive(false);
}

// The bar hangs from the top left corner of content. The title and the count share one box,
// aligned left and right.
void AddDaysBar(GameObject& content) {
    GameObject& bar = W::Node(content, "DailyStreakBar", W::At({0, 1}, {M::kEdge, -80}, {7 * kDayWidth + 14, 60}, {0, 1}));
    W::Card(bar);
    auto* manager = bar.AddComponent<DailyStreakBarManager>();
    M::StaticLabel(bar, "Title", "STREAK", 11, W::Box{{0, 1}, {1, 1}, {0, -4}, {-14, 14}, {0.5f, 1}},
                   TextAnchor::MiddleLeft, true, UiWidgets::kDimTextColor);
    manager->daysCount.Reset(W::Label(bar, "DaysCount", "0", 12, W::Box{{0, 1}, {1, 1}, {0, -4}, {-14, 14}, {0.5f, 1}},
                                      TextAnchor::MiddleRight, true, M::kAccentColor));
    // 14 narrower than the bar, which leaves exactly the 182 units that seven days need.
    GameObject& days = W::Node(bar, "Days", W::Box{{0, 0}, {1, 0}, {0, 4}, {-14, 36}, {0.5f, 0}});
    manager->daysHolder.Reset(&days);
    manager->dayItemTemplate = MakeDayItem;
}

}  // namespace

void DailyStreakTemplates::AddDailyStreak(GameObject& content) {
    AddTasksPanel(content);
    AddDaysBar(content);
}

}  // namespace kestrel
