/*
 * Trades sprays against the wallet: the price or the stock is checked first, and a refused trade
 * returns before the stock changes or anything is logged.
 */
#include "game/menu/market/SprayMarket.h"

#include "game/menu/shell/MenuScreen.h"
#include "game/profile/PrefsManager.h"
#include "game/services/Analytics.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

bool SprayMarket::Buy(const SprayInfo& spray) {
    bool paid = false;
    // The balance may equal the price: 50 g-coins buy a spray of 50 and leave 0.
    if (spray.gPrice > 0 && PrefsManager::GetPlayerGCoins() >= spray.gPrice) {
        PrefsManager::IncreasePlayerGCoins(-spray.gPrice);
        paid = true;
    }
    if (spray.price > 0 && PrefsManager::GetPlayerCoins() >= spray.price) {
        PrefsManager::IncreasePlayerCoins(-spray.price);
        paid = true;
    }
    if (!paid) return false;
    MenuScreen::Vibrate();
    OwnedSpraysDataManager::AppendOwnedSprayInfo(spray);
    // Amount and flag both follow gPrice: 40 logs 40 and true, while gPrice 0 with price 300 logs
    // 300 and false.
    Analytics::LogMainShopSpraysBuy(spray.name, spray.gPrice >= 1 ? spray.gPrice : spray.price, spray.gPrice > 0);
    return true;
}

bool SprayMarket::Sell(const SprayInfo& spray) {
    auto owned = OwnedSpraysDataManager::GetOwnedSprayData(spray.name);
    // A record whose count is down to 0 is refused like a missing one.
    if (!owned || owned->count <= 0) return false;
    MenuScreen::Vibrate();
    PrefsManager::IncreasePlayerGCoins(spray.GetSellPrice());
    OwnedSpraysDataManager::RemoveOwnedSprayInfo(spray);
    Analytics::LogMainShopSpraysSell(spray.name, spray.GetSellPrice(), true);
    return true;
}

}  // namespace kestrel
