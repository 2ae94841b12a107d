/*
 * Fills one task row: the description goes into the label, and the dot turns green once the task
 * is passed.
 */
#include "game/menu/streak/TaskItem.h"

#include "game/foundation/Util.h"
#include "game/progression/streak/DailyStreakTask.h"

namespace kestrel {

void TaskItem::Refresh(const DailyStreakTask& task) {
    if (descText) Util::SetTextWithUpdate(descText.Get(), task.GetDescription());
    if (statusIcon) statusIcon->SetColor(task.IsPassed() ? kPassedColor : kOpenColor);
}

}  // namespace kestrel
