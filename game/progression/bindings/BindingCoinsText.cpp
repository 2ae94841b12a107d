/*
 * Shows the stored coins at start, then the amount carried by each update event without rereading
 * the store.
 */
#include "game/progression/bindings/BindingCoinsText.h"

#include "game/profile/PrefsManager.h"

namespace kestrel {

void BindingCoinsText::Start() {
    Show(std::to_string(PrefsManager::GetPlayerCoins()));
}

void BindingCoinsText::OnCoinsUpdate(int coins) {
    Show(std::to_string(coins));
}

}  // namespace kestrel
