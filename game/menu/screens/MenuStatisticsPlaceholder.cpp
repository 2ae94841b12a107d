/*
 * Fades the panel in for Statistics and out for any other state, switching clicks before the fade
 * starts; Close only asks for Main.
 */
#include "game/menu/screens/MenuStatisticsPlaceholder.h"

#include "game/foundation/MenuStateManager.h"
#include "game/menu/shell/MenuFades.h"

namespace kestrel {

void MenuStatisticsPlaceholder::OnMenuStateChanged(MenuState state) {
    bool visible = state == MenuState::Statistics;
    MenuFades::SetClickable(canvasGroup.Get(), visible);
    MenuFades::FadeTo(canvasGroup.Get(), visible ? 1.f : 0.f, kFade);
}

void MenuStatisticsPlaceholder::Close() { MenuStateManager::UpdateState(MenuState::Main); }

}  // namespace kestrel
