/*
 * Connects the full-screen button to the play setup: Awake adds the click listener, and OnTap
 * passes the tap to MenuScreen.
 */
#include "game/menu/shell/MenuTapDetector.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "game/foundation/MenuStateManager.h"
#include "game/menu/shell/MenuScreen.h"

namespace kestrel {

void MenuTapDetector::Awake() {
    // Without a Button on the same object nothing is connected, and taps do nothing.
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<MenuTapDetector> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnTap();
        });
    }
}

void MenuTapDetector::OnTap() {
    // The state is checked at the moment of the tap, so one that lands after another screen has
    // opened does not restart the play setup.
    if (!MenuStateManager::NowIs(MenuState::Main)) return;
    if (MenuScreen* screen = MenuScreen::get()) screen->ShowChooseMap();
}

}  // namespace kestrel
