/*
 * Prices the cases by rarity in one of two currencies and sells them. Buy checks the balance,
 * logs, charges the player and then names the case for CaseOpenManager to open.
 */
#include "game/menu/shop/CaseShop.h"

#include "game/menu/cases/CaseOpenManager.h"
#include "game/profile/PrefsManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

CaseShop::Price CaseShop::PriceOf(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return {15000, false};
        case Rarity::Rare: return {290, true};
        case Rarity::Epic: return {490, true};
    }
    // Reached only by a value outside the three rarities, which is priced as Common.
    return {15000, false};
}

// A balance equal to the price is enough: 290 G coins buy a Rare case, 289 don't.
bool CaseShop::CanBuy(Rarity rarity) {
    Price price = PriceOf(rarity);
    return (price.gCoins ? PrefsManager::GetPlayerGCoins() : PrefsManager::GetPlayerCoins()) >= price.amount;
}

bool CaseShop::Buy(Rarity rarity) {
    if (!CanBuy(rarity)) return false;
    Analytics::LogCaseBuy(CaseContents::Name(rarity));
    Price price = PriceOf(rarity);
    if (price.gCoins)
        PrefsManager::IncreasePlayerGCoins(-price.amount);
    else
        PrefsManager::IncreasePlayerCoins(-price.amount);
    // Set only after payment, so a refused purchase leaves the case to open unchanged.
    CaseOpenManager::SetCaseToOpen(rarity);
    return true;
}

}  // namespace kestrel
