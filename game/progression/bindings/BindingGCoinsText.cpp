/*
 * Shows the stored g-coins at start, then the amount carried by each update event without
 * rereading the store.
 */
#include "game/progression/bindings/BindingGCoinsText.h"

#include "game/profile/PrefsManager.h"

namespace kestrel {

void BindingGCoinsText::Start() {
    Show(std::to_string(PrefsManager::GetPlayerGCoins()));
}

void BindingGCoinsText::OnGCoinsUpdate(int gcoins) {
    Show(std::to_string(gcoins));
}

}  // namespace kestrel
