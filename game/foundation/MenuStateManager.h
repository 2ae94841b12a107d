/*
 * Ties the main menu's state to its listener callback through StateHolder, and adds a shorthand
 * for testing which state came before.
 */
#pragma once

#include "game/foundation/MenuState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The main menu's panels.
class MenuStateManager
    : public StateHolder<MenuState, IOnMenuStateListener, &IOnMenuStateListener::OnMenuStateChanged> {
public:
    static bool PrevIs(MenuState s) { return GetPreviousState() == s; }
};

}  // namespace kestrel
