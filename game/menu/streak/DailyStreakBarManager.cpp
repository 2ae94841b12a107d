/*
 * Rebuilds the row of day items from scratch each time the main or statistics screen comes up.
 * Nothing is kept between builds, so the row follows the current streak data.
 */
#include "game/menu/streak/DailyStreakBarManager.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/menu/streak/DayInfoItem.h"
#include "game/progression/streak/DailyStreakDaysManager.h"

namespace kestrel {

void DailyStreakBarManager::OnMenuStateChanged(MenuState state) {
    if (state == MenuState::Main || state == MenuState::Statistics) ShowDays();
}

void DailyStreakBarManager::ShowDays() {
    if (daysCount) daysCount->SetText(std::to_string(DailyStreakDaysManager::GetDailyStreak()));
    // The count above needs no holder, so it is already set when this returns.
    if (!daysHolder) return;
    // A copy of the child list is walked, so destroying the items cannot disturb the loop.
    const std::vector<engine::Transform*> old = daysHolder->GetTransform()->Children();
    for (engine::Transform* child : old) engine::Destroy(child->GetGameObject());
    // Checked after the clearing: without a template the row is left empty.
    if (!dayItemTemplate) return;
    const std::vector<DayInfo> days = DailyStreakDaysManager::Get7DaysInfo();
    for (int i = 0; i < int(days.size()); ++i)
        if (DayInfoItem* item = dayItemTemplate(*daysHolder.Get(), i)) item->Refresh(days[i]);
}

}  // namespace kestrel
