#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/WallClock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

class TaskItem;

// The daily streak on the main menu: today's tasks, their progress, the time left until midnight
// alternating with the case picture, and the button that opens an earned case.
class MenuDailyStreakUiManager : public engine::Behaviour, public IOnMenuStateListener {
public:
    static constexpr float kFirstSwap = 5;
    static constexpr float kSwapPause = 10;
    static constexpr float kSwapFade = 0.4f;
    static constexpr float kSwapSlide = 20;
    static constexpr float kMinimumFill = 0.07f;

    using TaskItemTemplate = std::function<TaskItem*(engine::GameObject& parent, int index)>;

    void Start() override;
    void Update() override;
    void OnMenuStateChanged(MenuState state) override;
    void CheckElementsVisibility();
    void OnCaseOpenClick();

    // The progress bar's fill, text and whether the circle shows complete, for a share f of tasks.
    static float ProgressFill(float passedShare);
    static std::string ProgressText(float passedShare);
    static bool ProgressComplete(float passedShare) { return passedShare > 0.9f; }
    // The time left until the next local midnight as HH:MM:SS.
    static std::string CountdownText(const engine::DateTime& now);

    engine::Ref<engine::GameObject> scrollContent;
    TaskItemTemplate taskItemTemplate;
    engine::Ref<engine::Image> progressLine;
    engine::Ref<engine::Image> progressCircle;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Image> caseImage;
    // What swaps: the countdown's and the case picture's groups.
    engine::Ref<engine::CanvasGroup> timerGroup;
    engine::Ref<engine::CanvasGroup> caseGroup;
    engine::Ref<engine::GameObject> timePrizeObj;
    engine::Ref<engine::GameObject> caseReadyObj;
    engine::Ref<engine::GameObject> dividerObj;

private:
    void ShowTasks();
    void UpdateTimer();
    void Swap();

    float elapsed = 0;
    float nextTick = 1;
    float nextSwap = kFirstSwap;
    bool showingTimer = true;
};

}  // namespace kestrel
