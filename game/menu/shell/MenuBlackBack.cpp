/*
 * Switches the dimming panel on each menu state change: taps at once, opacity by a tween.
 */
#include "game/menu/shell/MenuBlackBack.h"

#include "game/menu/shell/MenuFades.h"

namespace kestrel {

// Compares enum positions, both ends included, so reordering MenuState or inserting a value in the
// range changes which screens are dimmed.
bool MenuBlackBack::ShownIn(MenuState state) {
    return static_cast<int>(state) >= static_cast<int>(MenuState::ChooseSingleOrMulti) &&
           static_cast<int>(state) <= static_cast<int>(MenuState::Loading);
}

void MenuBlackBack::OnMenuStateChanged(MenuState state) {
    if (ShownIn(state)) {
        MenuFades::SetClickable(canvasGroup.Get(), true);
        // Taps are caught from the first moment, while full dimming comes 0.4 s after the change:
        // 0.1 s of delay, then 0.3 s of fade.
        MenuFades::FadeTo(canvasGroup.Get(), 1, kShow, kShowDelay);
    } else {
        MenuFades::SetClickable(canvasGroup.Get(), false);
        MenuFades::FadeTo(canvasGroup.Get(), 0, kHide);
    }
}

}  // namespace kestrel
