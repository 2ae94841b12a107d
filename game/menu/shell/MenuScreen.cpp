/*
 * Gives the buzz that menu presses share, subject to the player's setting, and opens the play
 * setup through the menu state.
 */
#include "game/menu/shell/MenuScreen.h"

#include "engine/platform/Platform.h"
#include "game/foundation/MenuStateManager.h"
#include "game/profile/SettingsData.h"

namespace kestrel {

void MenuScreen::ShowChooseMap() {
    Vibrate();
    MenuStateManager::UpdateState(MenuState::ChooseSingleOrMulti);
}

void MenuScreen::Vibrate() {
    if (SettingsData::GetVibration()) engine::Platform::Vibrate(kVibrationMs);
}

}  // namespace kestrel
