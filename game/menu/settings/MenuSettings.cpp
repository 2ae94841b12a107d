/*
 * Shows or hides the settings panel as the menu state changes, with clicks switched before the
 * fade begins. On showing, it also wires the close button afresh; the customization button loads a
 * scene instead of changing the menu state.
 */
#include "game/menu/settings/MenuSettings.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "game/foundation/MenuStateManager.h"
#include "game/match/LoadingManager.h"
#include "game/menu/shell/MenuFades.h"

namespace kestrel {

void MenuSettings::OnMenuStateChanged(MenuState state) {
    bool visible = state == MenuState::Settings;
    MenuFades::SetClickable(canvasGroup.Get(), visible);
    if (!visible) {
        MenuFades::FadeTo(canvasGroup.Get(), 0, kHide);
        return;
    }
    MenuFades::FadeTo(canvasGroup.Get(), 1, kShow);
    // The first button of the screen is its close button, whatever the page wired to it.
    if (auto* close = GetGameObject()->GetComponentInChildren<engine::Button>(true)) {
        // This runs on every entry to Settings, so without the clearing each visit would add one
        // more listener.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([] { MenuStateManager::UpdateState(MenuState::Main); });
    }
}

void MenuSettings::Close() { MenuStateManager::UpdateState(MenuState::Main); }

void MenuSettings::OnControlsCustomizeClick() {
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::ControlsCustomization);
}

}  // namespace kestrel
