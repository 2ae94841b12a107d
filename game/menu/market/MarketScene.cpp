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
constexpr float kCellWidth = 108, kCellHeight = 158;
constexpr float kSideRow = 52;

// A list that scrolls up and down inside `box`; returns its content, anchored to the top.
engine::RectTransform* VerticalList(GameObject& parent, const std::string& name, const W::Box& box,
                                    engine::ScrollRect** scrollOut = nullptr) {
    GameObject& scroll = W::Node(parent, name, box);
    W::Card(scroll, {0.04f, 0.05f, 0.07f, 0.55f});
    GameObject& viewport = W::Node(scroll, "Viewport", W::Fill(4));
    viewport.AddComponent<engine::RectMask2D>();
    viewport.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    GameObject& content = W::Node(viewport, "Content", W::Box{{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto* rect = content.GetComponent<engine::RectTransform>();
    auto* scrollRect = scroll.AddComponent<engine::ScrollRect>();
    scrollRect->SetContent(rect);
    scrollRect->SetViewport(viewport.GetComponent<engine::RectTransform>());
    scrollRect->SetHorizontal(false);
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    if (scrollOut) *scrollOut = scrollRect;
    return rect;
}

ShopSprayItem* MakeItem(GameObject& holder, int index) {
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
    // The list grows with its items.
    auto* content = holder.GetComponent<engine::RectTransform>();
    const int rows = index / kColumns + 1;
    if (content->SizeDelta().y < float(rows) * kCellHeight) content->SetSizeDelta({0, float(rows) * kCellHeight});
    return item;
}

void MakeOwnedItem(GameObject& holder, int index, std::shared_ptr<SprayInfo> spray, int count, ShopSpraysScreen* market) {
    const std::string id = spray ? spray->name : "missing";
    GameObject& row = W::Node(holder, "OwnedSpray_" + id, W::Box{{0, 1}, {1, 1}, {0, -float(index) * kSideRow - 2}, {-6, kSideRow - 6}, {0.5f, 1}});
    engine::Image* face = M::Face(row, M::kSecondaryColor);
    SprayPicture::Show(SprayPicture::Add(row, "Picture", W::At({0, 0.5f}, {24, 0}, {40, 40})), spray.get());
    W::Label(row, "Count", "x" + std::to_string(count), 15, W::Box{{0, 0}, {1, 1}, {30, 0}, {-60, 0}}, TextAnchor::MiddleCenter, true);
    auto* button = row.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    engine::Ref<ShopSpraysScreen> ref(market);
    button->onClick.AddListener([ref, spray] {
        if (!ref || !spray) return;
        ref->GoToSpray(*spray);
        Analytics::LogMainShopSpraysFindMy();
    });
    auto* content = holder.GetComponent<engine::RectTransform>();
    content->SetSizeDelta({0, float(index + 1) * kSideRow});
}

}  // namespace

void MarketScene::Build() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject& root = W::Node(*canvas, "SpraysShop", W::Fill());
    root.AddComponent<engine::Image>()->SetColor({0.07f, 0.08f, 0.11f, 1});

    GameObject& marketPanel = M::Panel(root, "ShopSpraysScreen");
    auto* market = marketPanel.AddComponent<ShopSpraysScreen>();
    M::CloseButton(marketPanel, M::Call(market, &ShopSpraysScreen::Close));
    M::Title(marketPanel, "SPRAY MARKET");
    engine::ScrollRect* scroll = nullptr;
    market->spraysHolder.Reset(VerticalList(marketPanel, "MarketScroll",
                                            W::Box{{0, 0}, {0, 1}, {M::kEdge, 8}, {kColumns * kCellWidth + 8, -64}, {0, 0}}, &scroll));
    market->scrollRect.Reset(scroll);
    market->itemTemplate = MakeItem;

    GameObject& sidePanel = M::Panel(root, "ShopSideSpraysScreen");
    auto* side = sidePanel.AddComponent<ShopSideSpraysScreen>();
    const W::Box sideBox{{1, 0}, {1, 1}, {-M::kEdge, 8}, {180, -64}, {1, 0}};
    M::StaticLabel(sidePanel, "OwnedTitle", "MY SPRAYS", 14, W::At({1, 1}, {-M::kEdge - 90, -56}, {180, 20}),
                   TextAnchor::MiddleCenter, true, W::kDimTextColor);
    side->spraysHolder.Reset(VerticalList(sidePanel, "OwnedScroll", sideBox));
    GameObject& none = W::Node(sidePanel, "NoSpraysInfo", W::At({1, 0.5f}, {-M::kEdge - 90, 0}, {170, 60}));
    M::StaticLabel(none, "Text", "No sprays yet", 14, W::Fill(), TextAnchor::MiddleCenter, false, W::kDimTextColor);
    side->noSpraysInfo.Reset(&none);
    engine::Ref<ShopSpraysScreen> marketRef(market);
    side->itemTemplate = [marketRef](GameObject& holder, int index, std::shared_ptr<SprayInfo> spray, int count) {
        MakeOwnedItem(holder, index, std::move(spray), count, marketRef.Get());
    };
    M::WalletPills(root);
}

}  // namespace kestrel
