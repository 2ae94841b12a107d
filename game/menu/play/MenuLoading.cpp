/*
 * Shows or hides the wait panel from two inputs, the menu state and the connection state. Both
 * listener callbacks end in Refresh, which reads the current values again and hands the result to
 * the fades.
 */
#include "game/menu/play/MenuLoading.h"

#include "game/foundation/MenuStateManager.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/menu/shell/MenuFades.h"

namespace kestrel {

bool MenuLoading::ShownFor(MenuState menu, ConnectionState connection) {
    return menu == MenuState::Loading || connection == ConnectionState::Connecting ||
           connection == ConnectionState::LeavingRoom || connection == ConnectionState::LeavingLobby;
}

void MenuLoading::Refresh() {
    // The test is static and takes both states as arguments, so it depends on nothing in the
    // panel.
    bool visible = ShownFor(MenuStateManager::GetCurrentState(), RoomConnection::State());
    MenuFades::FadeTo(canvasGroup.Get(), visible ? 1.f : 0.f, kFade);
    MenuFades::SetClickable(canvasGroup.Get(), visible);
}

}  // namespace kestrel
