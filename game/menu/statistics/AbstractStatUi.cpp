/*
 * Fetches a card's statistic and hands it to the subclass's FillData whenever the menu enters
 * Statistics.
 */
#include "game/menu/statistics/AbstractStatUi.h"

#include "game/progression/statistics/StatsManager.h"

namespace kestrel {

void AbstractStatUi::OnMenuStateChanged(MenuState state) {
    if (state == MenuState::Statistics) FillData(StatsManager::GetValue(stat));
}

}  // namespace kestrel
