/*
 * Shows or hides the statistics panel as the menu state changes. Close only sets the state to Main
 * and leaves the hiding to the state callback, while Share opens the share step and then logs it.
 */
#include "game/menu/statistics/MenuStatistics.h"

#include "game/foundation/MenuStateManager.h"
#include "game/menu/shell/MenuFades.h"
#include "game/menu/statistics/StatisticsShare.h"
#include "game/services/Analytics.h"

namespace kestrel {

void MenuStatistics::OnMenuStateChanged(MenuState state) {
    const bool visible = state == MenuState::Statistics;
    MenuFades::SetClickable(canvasGroup.Get(), visible);
    MenuFades::FadeTo(canvasGroup.Get(), visible ? 1.f : 0.f, kFade);
}

void MenuStatistics::Close() { MenuStateManager::UpdateState(MenuState::Main); }

void MenuStatistics::Share() {
    StatisticsShare::Share(kShareImage, kShareText);
    Analytics::LogMenuStatsShare();
}

}  // namespace kestrel
