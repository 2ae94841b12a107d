/*
 * Drives the daily streak panel. Start builds the task rows and progress once, then decides which
 * bottom row is visible; a return to the main menu repeats only that decision. Update runs two
 * schedules on one elapsed counter: the countdown text each second, and the swap between countdown
 * and case picture. The swap works inside timePrizeObj, while CheckElementsVisibility shows or
 * hides that object as a whole.
 */
#include "game/menu/streak/MenuDailyStreakUiManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/Map.h"
#include "game/match/LoadingManager.h"
#include "game/menu/streak/TaskItem.h"
#include "game/progression/streak/DailyStreakCasesManager.h"
#include "game/progression/streak/DailyStreakDaysManager.h"
#include "game/progression/streak/DailyStreakTasksManager.h"

namespace kestrel {


// Keeps a sliver visible when nothing is done: 0 gives 0.07, 0.5 stays 0.5, and anything above 1
// gives 1.
float MenuDailyStreakUiManager::ProgressFill(float f) { return f < kMinimumFill ? kMinimumFill : std::min(f, 1.f); }

// The fraction is cut off, not rounded: two of three tasks give "66%".
std::string MenuDailyStreakUiManager::ProgressText(float f) { return std::to_string(int(f * 100.f)) + "%"; }

// 3661 seconds left give "01:01:01". A full 86400 would wrap to "00:00:00" because of the % 24.
std::string MenuDailyStreakUiManager::CountdownText(const engine::DateTime& now) {
    const int64_t left = engine::WallClock::SecondsToNextLocalMidnight(now);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(left / 3600 % 24), int(left / 60 % 60), int(left % 60));
    return text;
}

// The timer is made visible and the case picture hidden to match showingTimer, which starts true;
// otherwise the first Swap would fade out the wrong group.
void MenuDailyStreakUiManager::Start() {
    ShowTasks();
    if (timerGroup) {
        timerGroup->GetGameObject()->SetActive(true);
        timerGroup->SetAlpha(1);
    }
    if (caseGroup) caseGroup->GetGameObject()->SetActive(false);
    CheckElementsVisibility();
}

void MenuDailyStreakUiManager::ShowTasks() {
    // Items of an earlier build of the panel go first.
    for (TaskItem* old : engine::Engine::Get().FindObjectsOfType<TaskItem>(true)) engine::Destroy(old->GetGameObject());
    const std::vector<const DailyStreakTask*> tasks = DailyStreakTasksManager::GetTodayTasks();
    int passed = 0;
    for (int i = 0; i < int(tasks.size()); ++i) {
        // Counted before the checks for a list, so the progress is right even when no rows can be
        // made.
        if (tasks[i]->IsPassed()) ++passed;
        if (!scrollContent || !taskItemTemplate) continue;
        if (TaskItem* item = taskItemTemplate(*scrollContent.Get(), i)) item->Refresh(*tasks[i]);
    }
    // A day without tasks counts as 0 and avoids dividing by zero. With two of three passed the
    // circle stays in the open colour, as 0.67 is not above 0.9.
    const float f = tasks.empty() ? 0.f : float(passed) / float(tasks.size());
    if (progressLine) progressLine->SetFillAmount(ProgressFill(f));
    if (progressText) progressText->SetText(ProgressText(f));
    if (progressCircle)
        progressCircle->SetColor(ProgressComplete(f) ? TaskItem::kPassedColor : TaskItem::kOpenColor);
}

void MenuDailyStreakUiManager::Update() {
    elapsed += engine::Time::deltaTime();
    if (elapsed >= nextTick) {
        // Advancing by a fixed second, not from elapsed, keeps the ticks from drifting with frame
        // length. The text comes from the wall clock, so a late tick still shows the right time.
        nextTick += 1;
        UpdateTimer();
    }
    if (elapsed >= nextSwap) {
        // Fade out, fade in, then the pause: 2 * 0.4 + 10 = 10.8 seconds between swaps. A new swap
        // therefore starts only well after the last one has ended.
        nextSwap = elapsed + 2 * kSwapFade + kSwapPause;
        Swap();
    }
}

void MenuDailyStreakUiManager::UpdateTimer() {
    if (timerText) timerText->SetText(CountdownText(engine::WallClock::LocalNow()));
}

// The shown group slides left while fading out; only then is the other switched on, transparent
// and 20 to the right, and slid in to 0. Both thus move the same way.
void MenuDailyStreakUiManager::Swap() {
    if (!timerGroup || !caseGroup) return;
    engine::CanvasGroup* shown = showingTimer ? timerGroup.Get() : caseGroup.Get();
    // Held as refs because the callback runs after the fade, when either group may have been
    // destroyed.
    engine::Ref<engine::CanvasGroup> next = showingTimer ? caseGroup : timerGroup;
    engine::Ref<engine::CanvasGroup> hiding(shown);
    // Flipped at once, before the fade ends, so it names the group that is coming in.
    showingTimer = !showingTimer;
    engine::UiTweens::AnchorPosX(shown->GetGameObject()->GetComponent<engine::RectTransform>(), -kSwapSlide, kSwapFade);
    engine::UiTweens::Fade(shown, 0.f, kSwapFade).OnComplete([hiding, next] {
        if (!hiding || !next) return;
        hiding->GetGameObject()->SetActive(false);
        next->GetGameObject()->SetActive(true);
        next->SetAlpha(0);
        auto* rect = next->GetGameObject()->GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({kSwapSlide, rect->AnchoredPosition().y});
        engine::UiTweens::AnchorPosX(rect, 0.f, kSwapFade);
        engine::UiTweens::Fade(next.Get(), 1.f, kSwapFade);
    });
}

void MenuDailyStreakUiManager::OnMenuStateChanged(MenuState state) {
    if (state == MenuState::Main) CheckElementsVisibility();
}

void MenuDailyStreakUiManager::CheckElementsVisibility() {
    // Runs before the cases and the status are read, so both reflect whatever it changes.
    DailyStreakTasksManager::CheckDayPassed();
    const int cases = DailyStreakCasesManager::GetCasesCount();
    const bool complete = DailyStreakDaysManager::GetDayStatus(engine::WallClock::LocalNow()) == DayStatus::Complete;
    // Exactly one of the three conditions holds. Any waiting case shows the button, even on a
    // completed day; with none, an unfinished day shows the countdown and a completed one the
    // divider.
    if (timePrizeObj) timePrizeObj->SetActive(cases <= 0 && !complete);
    if (caseReadyObj) caseReadyObj->SetActive(cases > 0);
    if (dividerObj) dividerObj->SetActive(complete && cases <= 0);
}

void MenuDailyStreakUiManager::OnCaseOpenClick() {
    // The count is read again, since the button's visibility dates from the last
    // CheckElementsVisibility.
    if (DailyStreakCasesManager::GetCasesCount() <= 0) return;
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::CaseOpen);
}

}  // namespace kestrel
