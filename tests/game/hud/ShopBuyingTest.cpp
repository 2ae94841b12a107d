/*
 * Drives the shop grid with simulated taps and checks selecting, buying and refusing against the
 * player's coins, stock and bought statistics. The tests open the shop before they touch player
 * data, because that data is reached through the player of a started match. One tap selects an
 * item and a second tap on the same slot tries to buy it. Expected prices are read from the shop's
 * own lists, so the checks follow the catalogue instead of fixed amounts.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/text/Text.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/hud/shop/OtherWeaponsManager.h"
#include "tests/game/hud/ShopFixture.h"

namespace kestrel {
namespace {

using test::ShopFixture;

class ShopBuyingTest : public ShopFixture {
protected:
    // Searches the category lists from value 0 up to Other and returns the first match, so it
    // relies on Other being the last category. An unknown id gives null, which TapWeapon
    // dereferences, so pass only ids that some category holds.
    std::shared_ptr<WeaponInfo> Weapon(const std::string& id) const {
        for (int type = 0; type <= static_cast<int>(WeaponType::Other); ++type)
            for (const auto& w : Shop()->GetListByType(static_cast<WeaponType>(type)))
                if (w->id == id) return w;
        return nullptr;
    }
    // Shows the weapon's category through its tab and taps its slot `taps` times.
    void TapWeapon(const std::string& id, int taps, const char* tab) {
        // The tab comes first because a slot index counts within one category, and the same slot
        // holds another item under another tab. The caption must belong to the weapon's own type.
        TapTab(tab);
        int slot = SlotOf(Weapon(id)->type, id);
        for (int i = 0; i < taps; ++i) TapSlot(slot);
    }
};

TEST_F(ShopBuyingTest, ACategoryShorterThanTheGridLeavesEmptySlotsThatIgnoreTaps) {
    OpenShop();
    // A sprite made here, and set before the tab is tapped, can be recognised by identity in the
    // slots the fill leaves empty.
    auto placeholder = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4));
    Shop()->defaultSprite = placeholder;
    engine::LogCapture log;
    TapTab("HEAVY");
    EXPECT_TRUE(log.Contains("type: Heavy"));
    const auto& heavy = Shop()->GetListByType(WeaponType::Heavy);
    ASSERT_EQ(heavy.size(), 3u);
    // Without spare slots the loop below would run zero times and check nothing.
    ASSERT_GT(Shop()->gridItems.size(), heavy.size());
    EXPECT_EQ(Slot(0)->nameText->GetText(), heavy[0]->weaponName);
    EXPECT_EQ(Slot(0)->priceText->GetText(), "$" + std::to_string(heavy[0]->price));
    for (int i = 3; i < static_cast<int>(Shop()->gridItems.size()); ++i) {
        EXPECT_EQ(Slot(i)->picture->GetSprite(), placeholder) << i;
        EXPECT_EQ(Slot(i)->nameText->GetText(), "") << i;
        EXPECT_EQ(Slot(i)->priceText->GetText(), "") << i;
    }
    const int coins = Me().coins;
    // Heavy fills slots 0 to 2, so slot 4 is empty. Two taps are used because that is what would
    // buy a real item.
    TapSlot(4);
    TapSlot(4);
    EXPECT_EQ(Shop()->selectedWeapon, nullptr);
    EXPECT_FALSE(Slot(4)->buyLabel->ActiveSelf());
    EXPECT_EQ(Me().coins, coins);
}

TEST_F(ShopBuyingTest, TheSecondTapOnTheSameGunBuysItOnce) {
    OpenShop();
    Me().coins = 5000;
    auto rifle = Weapon("rifle1");
    const int slot = SlotOf(WeaponType::Rifles, "rifle1");

    // The first tap may only select: the label shows and the coins stay at 5000.
    TapWeapon("rifle1", 1, "RIFLES");
    EXPECT_EQ(Shop()->selectedWeapon, rifle);
    EXPECT_TRUE(Slot(slot)->buyLabel->ActiveSelf());
    EXPECT_EQ(Me().coins, 5000);

    TapSlot(slot);
    EXPECT_EQ(Me().coins, 5000 - rifle->price);
    EXPECT_EQ(CoinsText(), "$" + std::to_string(5000 - rifle->price));
    EXPECT_TRUE(MyInventory()->HasWeapon(rifle));
    EXPECT_EQ(Shop()->selectedWeapon, nullptr);
    EXPECT_FALSE(Slot(slot)->buyLabel->ActiveSelf());
    EXPECT_EQ(Slot(slot)->nameText->GetColor(), Shop()->boughtItemColor);
    // An id appears once per recorded purchase, so a single entry proves both that the rifle was
    // counted once and that no other listed weapon was.
    EXPECT_EQ(BoughtStatistic(), std::vector<std::string>{"rifle1"});

    TapSlot(slot);  // starts a new selection, buys nothing
    EXPECT_EQ(Me().coins, 5000 - rifle->price);
    EXPECT_EQ(Shop()->selectedWeapon, rifle);
    // The slot grows over time, so the scale is compared only after 0.4 s, when it has reached its
    // final value.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Slot(slot)->GetTransform()->LocalScale().x, GameShopScreensManager::kSelectedSlotScale);
}

// Taps pistol2, pistol3, pistol2. The first slot has then been tapped twice, but not in a row, so
// nothing is bought; the fourth tap is the second in a row and buys.
TEST_F(ShopBuyingTest, ATapOnAnotherItemInBetweenStartsTheSelectionOver) {
    OpenShop();
    Me().coins = 5000;
    TapTab("PISTOLS");
    const int first = SlotOf(WeaponType::Pistols, "pistol2"), second = SlotOf(WeaponType::Pistols, "pistol3");
    TapSlot(first);
    TapSlot(second);
    TapSlot(first);
    EXPECT_EQ(Me().coins, 5000);
    EXPECT_EQ(Shop()->selectedWeapon, Weapon("pistol2"));
    EXPECT_TRUE(Slot(first)->buyLabel->ActiveSelf());
    EXPECT_FALSE(Slot(second)->buyLabel->ActiveSelf());
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Slot(second)->GetTransform()->LocalScale().x, 1);
    TapSlot(first);
    EXPECT_EQ(Me().coins, 5000 - Weapon("pistol2")->price);
}

// The boundary case: coins equal to the price are enough, so the comparison must not demand more
// than the price.
TEST_F(ShopBuyingTest, ExactlyThePriceBuysAndLeavesNothing) {
    OpenShop();
    auto sniper = Weapon("sniper1");
    Me().coins = sniper->price;
    TapWeapon("sniper1", 2, "SNIPER");
    EXPECT_EQ(Me().coins, 0);
    EXPECT_EQ(CoinsText(), "$0");
    EXPECT_TRUE(MyInventory()->HasWeapon(sniper));
}

TEST_F(ShopBuyingTest, TooFewCoinsShakesTheCoinsAndChangesNothing) {
    OpenShop();
    auto rifle = Weapon("rifle3");
    // One coin short is the largest amount that must still be refused.
    Me().coins = rifle->price - 1;
    auto* coinsRect = Shop()->coinsText->GetRectTransform();
    // Taken before the taps, since the refusal moves this rectangle.
    const engine::Vector2 rest = coinsRect->AnchoredPosition();

    TapWeapon("rifle3", 2, "RIFLES");
    EXPECT_EQ(Me().coins, rifle->price - 1);
    EXPECT_FALSE(MyInventory()->HasWeapon(rifle));
    // A refusal for lack of coins drops the selection, whereas a refusal for full stock keeps it.
    EXPECT_EQ(Shop()->selectedWeapon, nullptr);
    // At 0.1 s the shake is under way; at 0.4 s in total it is over and the text must be back
    // exactly where it started.
    StepSeconds(0.1f);
    EXPECT_NE(coinsRect->AnchoredPosition(), rest);
    StepSeconds(0.3f);
    EXPECT_EQ(coinsRect->AnchoredPosition(), rest);
}

TEST_F(ShopBuyingTest, OtherItemsGoToTheirManagerAndAreNotWeaponStatistics) {
    OpenShop();
    Me().coins = 5000;
    // Starts at 1 so that the replacement is visible: buying plain armor sets armorValue to 1 and
    // takes fullArmorValue back to 0.
    Me().fullArmorValue = 1;
    TapWeapon("armor", 2, "OTHER");
    TapWeapon("grenade", 2, "OTHER");
    EXPECT_EQ(Me().armorValue, 1);
    EXPECT_EQ(Me().fullArmorValue, 0);
    EXPECT_EQ(Me().grenadesCount, 1);
    EXPECT_EQ(Me().coins, 5000 - Weapon("armor")->price - Weapon("grenade")->price);
    EXPECT_TRUE(BoughtStatistic().empty());
}

// One case: the item to buy and a function that brings the player's stock of it to the point where
// no more is accepted.
struct FullStock {
    const char* id;
    void (*fill)(PlayerData&);
};

// The fixture already derives from a gtest test class, so only the parameter interface is added
// here.
class ShopFullStockTest : public ShopBuyingTest, public ::testing::WithParamInterface<FullStock> {};

TEST_P(ShopFullStockTest, AFullStockRefusesTheItemAndKeepsItSelected) {
    OpenShop();
    Me().coins = 5000;
    GetParam().fill(Me());
    // A copy made after filling, so the comparisons below show what the refused purchase changed
    // and not what the filling did.
    const PlayerData before = Me();
    TapWeapon(GetParam().id, 2, "OTHER");
    EXPECT_EQ(Me().coins, 5000);
    EXPECT_EQ(Me().grenadesCount, before.grenadesCount);
    EXPECT_EQ(Me().armorValue, before.armorValue);
    EXPECT_EQ(Me().fullArmorValue, before.fullArmorValue);
    EXPECT_EQ(Shop()->selectedWeapon, Weapon(GetParam().id));
}

// The last argument names each case after its item id, so ids have to be unique and made of
// characters that gtest accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Items, ShopFullStockTest,
    ::testing::Values(FullStock{"grenade", [](PlayerData& r) { r.grenadesCount = OtherWeaponsManager::kMaxGrenades; }},
                      FullStock{"armor", [](PlayerData& r) { r.armorValue = 1; }},
                      FullStock{"fullArmor", [](PlayerData& r) { r.fullArmorValue = 1; }}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(ShopBuyingTest, TheCategoriesComeFromTheCatalogue) {
    OpenShop();
    for (WeaponType type : {WeaponType::Pistols, WeaponType::Heavy, WeaponType::Smgs, WeaponType::Rifles,
                            WeaponType::Sniper})
        EXPECT_EQ(Shop()->GetListByType(type), WeaponsHolder::GetWeaponsByType(type));
    // Other is compared by id and in order, because the position in this list is also the slot
    // index.
    std::vector<std::string> other;
    for (const auto& w : Shop()->GetListByType(WeaponType::Other)) other.push_back(w->id);
    EXPECT_EQ(other, (std::vector<std::string>{"grenade", "armor", "fullArmor"}));
    // A value outside the enum falls back to Pistols. Comparing addresses shows that it is the
    // very same list and not an equal copy.
    EXPECT_EQ(&Shop()->GetListByType(static_cast<WeaponType>(9)), &Shop()->GetListByType(WeaponType::Pistols));
}

}  // namespace
}  // namespace kestrel
