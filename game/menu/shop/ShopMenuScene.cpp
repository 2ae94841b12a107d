/*
 * Builds the shop menu's object tree in one pass: the main panel, a dark shade, the cases panel
 * and the wallet pills, all under one scene root. Each panel gets its screen component first,
 * because the buttons made after it are bound to that component's methods. Nothing here shows or
 * hides a panel; the screens do that when the shop menu state changes, using the count label and
 * the card list filled in here.
 */
#include "game/menu/shop/ShopMenuScene.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "game/catalogue/Colors.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/cases/CaseScreens.h"
#include "game/menu/shop/CaseShop.h"
#include "game/menu/shop/ShopMenuScreens.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using M = MenuWidgets;
using W = UiWidgets;
namespace icons = content::icons;

// A price's text: g-coins in gold, coins in light grey; its coin tinted as on the wallet pills.
engine::Color PriceColor(bool gCoins) { return gCoins ? engine::Color(1, 0.78f, 0.02f, 1) : engine::Color(0.9f, 0.9f, 0.9f, 1); }
engine::Color CoinColor(bool gCoins) { return gCoins ? Colors::green : Colors::yellow; }

void BuildMain(GameObject& root) {
    GameObject& panel = M::Panel(root, "ShopMenuMainScreen");
    auto* screen = panel.AddComponent<ShopMenuMainScreen>();
    M::CloseButton(panel, M::Call(screen, &ShopMenuMainScreen::Close));
    M::Title(panel, "SHOP");
    // The three boxes are 190 wide with centres 205 apart, which leaves a gap of 15 between
    // neighbours.
    const W::Box boxes[] = {W::At({0.5f, 0.5f}, {-205, -5}, {190, 200}), W::At({0.5f, 0.5f}, {0, -5}, {190, 200}),
                            W::At({0.5f, 0.5f}, {205, -5}, {190, 200})};
    M::IconButton(panel, "ShopCasesButton", icons::kCaseRare, "CASES", boxes[0],
                  M::Call(screen, &ShopMenuMainScreen::OnCasesClick));
    M::IconButton(panel, "ShopSpraysButton", icons::kSpray, "SPRAY MARKET", boxes[1],
                  M::Call(screen, &ShopMenuMainScreen::OnSpraysClick));
    M::IconButton(panel, "ShopWeaponPaintButton", std::string(icons::kWeaponsFolder) + "rifle2", "PAINT SHOP", boxes[2],
                  M::Call(screen, &ShopMenuMainScreen::OnWeaponPaintClick));
    // The strip is split by anchors: the caption takes the left 70 percent and the number the
    // right 30, so both follow the strip's width.
    GameObject& owned = W::Node(panel, "Owned", W::At({0.5f, 0}, {0, 22}, {300, 30}, {0.5f, 0}));
    W::Card(owned);
    M::StaticLabel(owned, "Label", "SPRAYS OWNED", 13, W::Box{{0, 0}, {0.7f, 1}, {0, 0}, {0, 0}},
                   TextAnchor::MiddleCenter, true, W::kDimTextColor);
    // "0" is a placeholder; the screen writes the real count each time the state becomes Main.
    screen->ownedSpraysCountText.Reset(W::Label(owned, "OwnedSpraysCount", "0", 17, W::Box{{0.7f, 0}, {1, 1}, {0, 0}, {0, 0}},
                                                TextAnchor::MiddleCenter, true, M::kAccentColor));
}

// Builds one card and appends its canvas group to the screen's list. The screen reveals cards in
// list order, so the order of calls to this function is also the order in which the cards appear.
void BuildCaseCard(GameObject& parent, ShopMenuCasesScreen& screen, Rarity rarity, float x) {
    const std::string name = CaseContents::Name(rarity);
    GameObject& card = W::Node(parent, name + "CaseCard", W::At({0.5f, 0.5f}, {x, -10}, {180, 240}));
    W::Card(card, {0.12f, 0.14f, 0.19f, 0.95f});
    screen.cases.emplace_back(card.AddComponent<engine::CanvasGroup>());
    W::Icon(card, "Picture", CasePicturePath(rarity), W::At({0.5f, 1}, {0, -6}, {120, 120}, {0.5f, 1}), {1, 1, 1, 1});
    std::string upper = name;
    // The cast to unsigned char matters: toupper is undefined for negative values other than EOF,
    // which a plain char can hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    W::Label(card, "Name", upper + " CASE", 16, W::At({0.5f, 1}, {0, -128}, {170, 22}, {0.5f, 1}), TextAnchor::MiddleCenter, true);
    W::Label(card, "Contents", std::to_string(CaseContents::SprayCount(rarity)) + " sprays", 13,
             W::At({0.5f, 1}, {0, -150}, {170, 18}, {0.5f, 1}), TextAnchor::MiddleCenter, false, W::kDimTextColor);
    // The amount, the coin tint and the text colour all derive from this one price, so the card
    // needs no change when a price does.
    const CaseShop::Price price = CaseShop::PriceOf(rarity);
    W::Icon(card, "PriceIcon", icons::kCoin, W::At({0.5f, 0}, {-34, 60}, {16, 16}), CoinColor(price.gCoins));
    W::Label(card, "Price", std::to_string(price.amount), 16, W::At({0.5f, 0}, {14, 60}, {80, 20}), TextAnchor::MiddleLeft,
             true, PriceColor(price.gCoins));
    // The handler holds a Ref instead of the raw pointer and tests it on every click, so a click
    // does nothing once the screen is gone.
    engine::Ref<ShopMenuCasesScreen> ref(&screen);
    M::TextButton(card, "Buy" + name + "CaseButton", "BUY", W::At({0.5f, 0}, {0, 8}, {140, 36}, {0.5f, 0}), true,
                  [ref, rarity] {
                      if (ref) ref->Buy(rarity);
                  });
}

// The shade is a separate panel made before the cases panel, so it comes earlier among the root's
// children and lies behind the cards.
void BuildCases(GameObject& root) {
    GameObject& back = M::Panel(root, "ShopMenuCasesBack");
    back.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.55f});
    back.AddComponent<ShopMenuCasesBack>();
    GameObject& panel = M::Panel(root, "ShopMenuCasesScreen");
    auto* screen = panel.AddComponent<ShopMenuCasesScreen>();
    M::CloseButton(panel, M::Call(screen, &ShopMenuCasesScreen::Close));
    M::Title(panel, "CASES");
    // The cards are 180 wide and 195 apart, again leaving 15 between them.
    BuildCaseCard(panel, *screen, Rarity::Common, -195);
    BuildCaseCard(panel, *screen, Rarity::Rare, 0);
    BuildCaseCard(panel, *screen, Rarity::Epic, 195);
}

}  // namespace

void ShopMenuScene::Build() {
    GameObject& root = M::SceneRoot("ShopMenu");
    BuildMain(root);
    BuildCases(root);
    M::WalletPills(root);
}

}  // namespace kestrel
