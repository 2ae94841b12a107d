/*
 * Checks the money side of sprays: buying cases, buying and selling single sprays, and the market
 * screen that lists them. Some tests call the shop and market functions directly and compare
 * wallet and stock before and after; others load the scene and tap its buttons. Wallet and stock
 * live in static managers that both the functions and the screens read, so a test sets them up
 * before it opens a scene. A bought case is handed to the case opening through a pending value
 * that is consumed once.
 */
#include <gtest/gtest.h>

#include "game/catalogue/MapsManager.h"
#include "game/foundation/Util.h"
#include "game/match/LoadingManager.h"
#include "game/menu/cases/CaseOpenManager.h"
#include "game/menu/market/MarketScreens.h"
#include "game/menu/market/SprayMarket.h"
#include "game/menu/shop/CaseShop.h"
#include "game/menu/shop/ShopMenuState.h"
#include "game/profile/PrefsManager.h"
#include "game/sprays/AppliedSpraysDataManager.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayInfo.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace kestrel::test {
namespace {

class SprayShopTest : public MenuSceneFixture {
protected:
    void Open(Map map) {
        LoadingManager::ScenesStack().push_back(map);
        engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(map));
        StepSeconds(1.f);
    }
    // A spray with no stock record counts as 0 copies.
    int Owned(const std::string& id) {
        auto data = OwnedSpraysDataManager::GetOwnedSprayData(id);
        return data ? data->count : 0;
    }
};

TEST_F(SprayShopTest, ACaseIsBoughtOnlyWhenTheWalletHoldsItsPrice) {
    struct Case {
        Rarity rarity;
        int coins, gCoins;
        bool bought;
        int coinsLeft, gCoinsLeft;
    };
    // The rows pin the prices at their edges: 15000 coins for a common case, 290 gCoins for a rare
    // one and 490 for an epic one, as 500 leaves 10. The refused rows hold plenty of the other
    // currency, which must not stand in for the missing one.
    for (const Case& c : {Case{Rarity::Common, 15000, 0, true, 0, 0}, Case{Rarity::Common, 14999, 500, false, 14999, 500},
                          Case{Rarity::Rare, 0, 290, true, 0, 0}, Case{Rarity::Rare, 90000, 289, false, 90000, 289},
                          Case{Rarity::Epic, 0, 500, true, 0, 10}}) {
        // Both balances are overwritten for each row, so no row depends on what the last one left.
        PrefsManager::SavePlayerCoins(c.coins);
        PrefsManager::SavePlayerGCoins(c.gCoins);
        EXPECT_EQ(CaseShop::Buy(c.rarity), c.bought) << CaseContents::Name(c.rarity) << " " << c.coins << "/" << c.gCoins;
        EXPECT_EQ(PrefsManager::GetPlayerCoins(), c.coinsLeft);
        EXPECT_EQ(PrefsManager::GetPlayerGCoins(), c.gCoinsLeft);
        // Reading the pending case also clears it. Without this the case bought in the first row
        // would still be pending in the second, where none is expected.
        EXPECT_EQ(CaseOpenManager::ConsumeCaseToOpen(), c.bought ? std::optional<Rarity>(c.rarity) : std::nullopt);
    }
}

TEST_F(SprayShopTest, TheShopMenuBuysACommonCaseAndOpensIt) {
    PrefsManager::SavePlayerCoins(15000);
    Open(Map::ShopMenu);
    Tap("ShopCasesButton");
    StepSeconds(1.5f);
    EXPECT_TRUE(ShopMenuStateManager::NowIs(ShopMenuState::Cases));
    Tap("BuyCommonCaseButton");
    StepSeconds(2.f);
    EXPECT_EQ(PrefsManager::GetPlayerCoins(), 0);
    // The purchase leads straight on to the opening scene, with no further tap.
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(Map::CaseOpen));
}

TEST_F(SprayShopTest, BuyingAndSellingMoveTheWalletAndTheStockByThePrices) {
    std::shared_ptr<SprayInfo> coin, gCoin;
    // Keeps the last spray of each kind: a price above 0 means it sells for coins, otherwise it
    // counts as a gCoin spray.
    for (const auto& s : SprayCatalogue::GetAllSprayInfos()) (s->price > 0 ? coin : gCoin) = s;
    ASSERT_TRUE(coin && gCoin);
    PrefsManager::SavePlayerCoins(coin->price - 1);
    PrefsManager::SavePlayerGCoins(gCoin->gPrice);
    EXPECT_FALSE(SprayMarket::Buy(*coin)) << "a coin short";
    EXPECT_EQ(PrefsManager::GetPlayerCoins(), coin->price - 1);
    EXPECT_EQ(Owned(coin->name), 0);
    EXPECT_TRUE(SprayMarket::Buy(*gCoin));
    EXPECT_EQ(PrefsManager::GetPlayerGCoins(), 0);
    EXPECT_EQ(PrefsManager::GetPlayerCoins(), coin->price - 1) << "one currency charged";
    EXPECT_TRUE(SprayMarket::Sell(*gCoin));
    // The purchase had emptied the gCoins, so the balance now is exactly the sale's yield, half
    // the buying price.
    EXPECT_EQ(PrefsManager::GetPlayerGCoins(), gCoin->gPrice / 2);
    EXPECT_FALSE(SprayMarket::Sell(*gCoin)) << "nothing left to sell";
    EXPECT_EQ(PrefsManager::GetPlayerGCoins(), gCoin->gPrice / 2);
}

TEST_F(SprayShopTest, SellingTheLastCopyOfAnAppliedSprayLeavesTheWeaponPainted) {
    std::shared_ptr<SprayInfo> spray = SprayCatalogue::GetAllSprayInfos().front();
    OwnedSpraysDataManager::AppendOwnedSprayInfo(*spray);
    OwnedSpraysDataManager::AppendOwnedSprayInfo(*spray);
    // Applying used up one copy; the other is sold.
    AppliedSpraysDataManager::SetSprayToWeapon("rifle2", 0, spray->name, 0, 1);
    // Storing the applied spray does not touch the stock, so the used copy is taken off by hand:
    // two copies become one, and the sale makes it none.
    OwnedSpraysDataManager::RemoveOwnedSprayInfo(*spray);
    EXPECT_TRUE(SprayMarket::Sell(*spray));
    EXPECT_FALSE(OwnedSpraysDataManager::GetOwnedSprayData(spray->name));
    // The applied record stands apart from the stock and survives the loss of the last copy.
    ASSERT_TRUE(AppliedSpraysDataManager::GetAppliedSpray("rifle2", 0));
    EXPECT_EQ(AppliedSpraysDataManager::GetAppliedSpray("rifle2", 0)->sprayId, spray->name);
}

TEST_F(SprayShopTest, TheMarketListsEverySprayByScoreFillsOnlyNearTheScreenAndSellsTheLastCopy) {
    const auto all = SprayCatalogue::GetAllSprayInfos();
    auto cheapest = all.front();
    // The strict comparison keeps the earliest spray among equal scores, and the test expects that
    // same one at the head of the market's list.
    for (const auto& s : all)
        if (s->GetSortScore() < cheapest->GetSortScore()) cheapest = s;
    OwnedSpraysDataManager::AppendOwnedSprayInfo(*cheapest);
    Open(Map::SpraysShop);
    auto* market = Find<ShopSpraysScreen>();
    // Each spray has its item object from the start; what depends on the scroll position is
    // whether the item's layout is active.
    ASSERT_EQ(market->sprayItems.size(), all.size());
    for (size_t i = 1; i < market->sprayInfos.size(); ++i)
        EXPECT_LE(market->sprayInfos[i - 1]->GetSortScore(), market->sprayInfos[i]->GetSortScore());
    ShopSprayItem* first = market->sprayItems.front().Get();
    EXPECT_EQ(first->info, cheapest);
    EXPECT_TRUE(first->layout->ActiveSelf());
    EXPECT_FALSE(market->sprayItems.back()->layout->ActiveSelf()) << "far below the screen";
    EXPECT_EQ(first->countText->GetText(), "x1");
    EXPECT_NE(Active("OwnedSpray_" + cheapest->name), nullptr);
    EXPECT_EQ(Active("NoSpraysInfo"), nullptr);

    Tap("SellButton");  // the first item's
    StepFrames(2);
    EXPECT_EQ(first->countText->GetText(), "x0");
    EXPECT_FALSE(first->sellButton->Interactable());
    EXPECT_EQ(Active("OwnedSpray_" + cheapest->name), nullptr);
    EXPECT_NE(Active("NoSpraysInfo"), nullptr);
    // The balance equals the sale price because the wallet starts without gCoins here and this
    // spray sells for them.
    EXPECT_EQ(PrefsManager::GetPlayerGCoins(), cheapest->GetSellPrice());

    // Finding an owned spray far down the list brings its item on screen, filled.
    auto last = market->sprayInfos.back();
    // Added while the scene is running, so the owned list must pick it up within the next two
    // frames for the tap to find its entry.
    OwnedSpraysDataManager::AppendOwnedSprayInfo(*last);
    StepFrames(2);
    Tap("OwnedSpray_" + last->name);
    StepSeconds(1.f);
    EXPECT_TRUE(market->sprayItems.back()->layout->ActiveSelf());
    EXPECT_FALSE(first->layout->ActiveSelf()) << "the top of the list has left the screen";
}

}  // namespace
}  // namespace kestrel::test
