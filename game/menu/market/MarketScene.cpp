/*
 * Builds the spray market in code: a scrolling grid of sprays for sale on the left and a narrow
 * list of owned sprays on the right, each on its own panel with its own screen component. The
 * screens get their list holders and a function that builds one entry for a given index. A market
 * cell is returned with Refs to its parts, so it can be filled later, while an owned row is filled
 * as it is made. Pressing an owned row sends the market screen to that spray.
 */
#include "game/menu/market/MarketScene.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/RectMask2D.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/market/MarketScreens.h"
#include "game/menu/meta/SprayPicture.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/services/Analytics.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using M = MenuWidgets;
using W = UiWidgets;
namespace icons = content::icons;

constexpr int kColumns = 4;
// The step from one cell to the next, gap included; the cell itself is drawn 8 smaller both ways.
constexpr float kCellWidth = 108, kCellHeight = 158;
constexpr float kSideRow = 52;

ShopSprayItem* MakeItem(GameObject& holder, int index) {
    // Turns the index into a place measured from the holder's top-left corner, filling rows from
    // left to right. Index 5 is column 1 of row 1: x = 1.5 * 108 = 162 and y = -1.5 * 158 = -237.
    const float x = (float(index % kColumns) + 0.5f) * kCellWidth, y = -(float(index / kColumns) + 0.5f) * kCellHeight;
    GameObject& cell = W::Node(holder, "SprayItem" + std::to_string(index), W::At({0, 1}, {x, y}, {kCellWidth - 8, kCellHeight - 8}));
    auto* item = cell.AddComponent<ShopSprayItem>();
    GameObject& layout = W::Node(cell, "Layout", W::Fill());
    item->layout.Reset(&layout);
    W::Card(layout, {0.12f, 0.14f, 0.19f, 0.95f});
    item->rawSprayImage.Reset(SprayPicture::Add(layout, "Picture", W::At({0.5f, 1}, {0, -5}, {78, 78}, {0.5f, 1})));
    item->countText.Reset(W::Label(layout, "Count", "x0", 12, W::At({1, 1}, {-4, -4}, {34, 16}, {1, 1}), TextAnchor::MiddleRight,
                                   true));
    item->priceImage.Reset(W::Icon(layout, "PriceIcon", icons::kCoin, W::At({0.5f, 1}, {-26, -94}, {13, 13})));
    item->priceText.Reset(W::Label(layout, "Price", "0", 13, W::At({0.5f, 1}, {10, -94}, {60, 16}), TextAnchor::MiddleLeft, true));
    M::TextButton(layout, "BuyButton", "BUY", W::At({0, 0}, {4, 4}, {46, 40}, {0, 0}), true,
                  M::Call(item, &ShopSprayItem::OnBuyClicked), 12);
    // Built by hand and not with TextButton, because it carries two labels, the title in the upper
    // half and the price in the lower, and needs a canvas group the item can reach.
    GameObject& sell = W::Node(layout, "SellButton", W::At({1, 0}, {-4, 4}, {46, 40}, {1, 0}));
    item->sellButton.Reset(sell.AddComponent<engine::CanvasGroup>());
    engine::Image* face = M::Face(sell, M::kSecondaryColor);
    item->sellTitle.Reset(W::Label(sell, "SellTitle", "SELL", 11, W::Box{{0, 0.5f}, {1, 1}, {0, -2}, {0, 0}}, TextAnchor::MiddleCenter,
                                   true));
    item->sellText.Reset(W::Label(sell, "SellPrice", "0", 11, W::Box{{0, 0}, {1, 0.5f}, {0, 2}, {0, 0}}, TextAnchor::MiddleCenter,
                                  false, ShopSprayItem::kGCoinColor));
    auto* button = sell.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(M::Call(item, &ShopSprayItem::OnSellClicked));
    // Each cell asks for the height its own row needs, so the total count needn't be known: index
    // 5 asks for 2 * 158 = 316. GrowList sets a minimum, so cells of one row ask for the same
    // height without harm.
    M::GrowList(holder, float(index / kColumns + 1) * kCellHeight);
    return item;
}

void MakeOwnedItem(GameObject& holder, int index, std::shared_ptr<SprayInfo> spray, int count, ShopSpraysScreen* market) {
    // A null spray still gets a row, under this name, but pressing it does nothing.
    const std::string id = spray ? spray->name : "missing";
    // Hung from the top and stretched across the list. Row 2 starts at -2 * 52 - 2 = -106 and is
    // 46 high, ending at -152, which leaves 6 before row 3 at -158.
    GameObject& row = W::Node(holder, "OwnedSpray_" + id, W::Box{{0, 1}, {1, 1}, {0, -float(index) * kSideRow - 2}, {-6, kSideRow - 6}, {0.5f, 1}});
    engine::Image* face = M::Face(row, M::kSecondaryColor);
    SprayPicture::Show(SprayPicture::Add(row, "Picture", W::At({0, 0.5f}, {30, 0}, {34, 34})), spray.get());
    W::Label(row, "Count", "x" + std::to_string(count), 15, W::Box{{0, 0}, {1, 1}, {30, 0}, {-60, 0}}, TextAnchor::MiddleCenter, true);
    auto* button = row.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    engine::Ref<ShopSpraysScreen> ref(market);
    // Holds the spray by shared_ptr, so it lives as long as the listener, but the market screen
    // only by Ref, which is checked at the press.
    button->onClick.AddListener([ref, spray] {
        if (!ref || !spray) return;
        ref->GoToSpray(*spray);
        Analytics::LogMainShopSpraysFindMy();
    });
    M::GrowList(holder, float(index + 1) * kSideRow);
}

}  // namespace

void MarketScene::Build() {
    GameObject& root = M::SceneRoot("SpraysShop");

    GameObject& marketPanel = M::Panel(root, "ShopSpraysScreen");
    auto* market = marketPanel.AddComponent<ShopSpraysScreen>();
    M::CloseButton(marketPanel, M::Call(market, &ShopSpraysScreen::Close));
    M::Title(marketPanel, "SPRAY MARKET");
    // The list is as wide as the four columns plus 8, so 4 * 108 + 8 = 440; change kColumns or
    // kCellWidth and it follows. It starts 8 above the bottom and is 64 shorter than the panel,
    // which leaves 56 at the top for the close button and the title.
    engine::ScrollRect* scroll = M::VerticalList(
        marketPanel, "MarketScroll", W::Box{{0, 0}, {0, 1}, {M::kEdge, 8}, {kColumns * kCellWidth + 8, -64}, {0, 0}});
    market->spraysHolder.Reset(scroll->Content());
    market->scrollRect.Reset(scroll);
    market->itemTemplate = MakeItem;

    GameObject& sidePanel = M::Panel(root, "ShopSideSpraysScreen");
    auto* side = sidePanel.AddComponent<ShopSideSpraysScreen>();
    // Shared height rule with the market list, but 70 shorter than the panel, so 62 stays free at
    // the top for the owned title.
    const W::Box sideBox{{1, 0}, {1, 1}, {-M::kEdge, 8}, {180, -70}, {1, 0}};
    M::StaticLabel(sidePanel, "OwnedTitle", "MY SPRAYS", 14, W::At({1, 1}, {-M::kEdge - 90, -53}, {180, 16}),
                   TextAnchor::MiddleCenter, true, W::kDimTextColor);
    side->spraysHolder.Reset(M::VerticalList(sidePanel, "OwnedScroll", sideBox)->Content());
    GameObject& none = W::Node(sidePanel, "NoSpraysInfo", W::At({1, 0.5f}, {-M::kEdge - 90, 0}, {170, 60}));
    M::StaticLabel(none, "Text", "No sprays yet", 14, W::Fill(), TextAnchor::MiddleCenter, false, W::kDimTextColor);
    side->noSpraysInfo.Reset(&none);
    engine::Ref<ShopSpraysScreen> marketRef(market);
    // A lambda is needed here because a row must know the market screen, which the side screen
    // doesn't pass. The Ref is resolved when a row is made; if the market is gone by then, the row
    // gets null and its press does nothing.
    side->itemTemplate = [marketRef](GameObject& holder, int index, std::shared_ptr<SprayInfo> spray, int count) {
        MakeOwnedItem(holder, index, std::move(spray), count, marketRef.Get());
    };
    // Put on the root and not on a panel, so the pills don't fade or hide with either screen's
    // canvas group.
    M::WalletPills(root);
}

}  // namespace kestrel
