/*
 * Fills and drives the two lists of the spray market. The main list sorts the catalogue, makes an
 * item for each spray and leaves it to the item to watch its own place on the screen, so picture,
 * prices and counts are read only as it comes into view. Buy and sell taps go to SprayMarket, and
 * stock changes arrive through OnOwnedSprayCountChange: an item updates its own count, while the
 * owned list is rebuilt whole. GoToSpray uses one index for both sprayInfos and sprayItems, so the
 * two must stay in the same order.
 */
#include "game/menu/market/MarketScreens.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/Util.h"
#include "game/match/LoadingManager.h"
#include "game/menu/market/SprayMarket.h"
#include "game/menu/meta/SprayPicture.h"
#include "game/menu/shell/MenuFades.h"
#include "game/catalogue/Colors.h"
#include "game/services/Analytics.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

namespace {

constexpr float kShowFade = 0.25f;

// Clicks are switched on at once, not when the fade ends.
void ShowSoon(engine::CanvasGroup* group) {
    MenuFades::FadeTo(group, 1, kShowFade, kShowFade);
    MenuFades::SetClickable(group, true);
}

}  // namespace

// ---- an item ----

void ShopSprayItem::Setup(std::shared_ptr<SprayInfo> spray) {
    info = std::move(spray);
    // -1 equals neither 0 nor 1, so the next FixedUpdate applies whatever it finds, even if the
    // item is still hidden.
    savedVisible = -1;
    SetVisible(false);
}

// Tests the item's position point, not its rectangle. On a 1080 pixel high screen, any y between
// -600 and 1080 counts as visible, both ends excluded.
bool ShopSprayItem::IsVisible() const {
    const float y = GetTransform()->Position().y;
    return y > kBelowScreen && y < static_cast<float>(engine::UiSystem::Get().ScreenHeight());
}

void ShopSprayItem::FixedUpdate() {
    const int visible = IsVisible() ? 1 : 0;
    if (visible == savedVisible) return;
    savedVisible = visible;
    SetVisible(visible == 1);
}

// Showing reads the price and the stock afresh, so an item that was hidden for long comes back up
// to date. Hiding stops after the layout switch.
void ShopSprayItem::SetVisible(bool visible) {
    if (layout) layout->SetActive(visible);
    if (!visible || !info) return;
    SprayPicture::Show(rawSprayImage.Get(), info.get());
    // A coin price of 0 or less marks a g-coin spray: price 0 with gPrice 40 shows 40 in the
    // g-coin colour, price 300 shows 300 in the coin colour.
    const bool gCoins = info->price <= 0;
    if (priceText) {
        priceText->SetText(std::to_string(gCoins ? info->gPrice : info->price));
        priceText->SetColor(gCoins ? kGCoinColor : kCoinColor);
    }
    // The coin as on the wallet pills.
    if (priceImage) priceImage->SetColor(gCoins ? Colors::green : Colors::yellow);
    if (sellText) sellText->SetText(std::to_string(info->GetSellPrice()));
    auto owned = OwnedSpraysDataManager::GetOwnedSprayData(info->name);
    UpdateInfo(owned ? &*owned : nullptr);
}

// Null stands for a spray without a stock record and looks the same as a count of 0: "x0", with
// selling greyed out and not clickable.
void ShopSprayItem::UpdateInfo(const OwnedSprayData* data) {
    const int count = data ? std::max(data->count, 0) : 0;
    if (countText) countText->SetText("x" + std::to_string(count));
    if (sellButton) MenuFades::SetClickable(sellButton.Get(), count > 0);
    if (sellTitle) sellTitle->SetColor(count > 0 ? Colors::orange : kSellOff);
}

// The event may be about another spray, so each item compares the id with its own.
void ShopSprayItem::OnOwnedSprayCountChange(OwnedSprayData data) {
    if (info && data.sprayId == info->name) UpdateInfo(&data);
}

void ShopSprayItem::OnBuyClicked() {
    if (info) SprayMarket::Buy(*info);
}

void ShopSprayItem::OnSellClicked() {
    // sellButton is a CanvasGroup, so its state is checked here and a tap that still arrives while
    // selling is off does nothing.
    if (info && sellButton && sellButton->Interactable()) SprayMarket::Sell(*info);
}

// ---- the market ----

void ShopSpraysScreen::Start() {
    sprayInfos = SprayCatalogue::GetAllSprayInfos();
    // The stable sort keeps sprays with equal scores in catalogue order.
    std::stable_sort(sprayInfos.begin(), sprayInfos.end(),
                     [](const auto& a, const auto& b) { return a->GetSortScore() < b->GetSortScore(); });
    if (spraysHolder) Util::DestroyAllChilds(spraysHolder->GetTransform());
    sprayItems.clear();
    for (size_t i = 0; i < sprayInfos.size() && spraysHolder && itemTemplate; ++i)
        if (ShopSprayItem* item = itemTemplate(*spraysHolder->GetGameObject(), static_cast<int>(i))) {
            item->Setup(sprayInfos[i]);
            sprayItems.emplace_back(item);
        }
    ShowSoon(canvasGroup.Get());
    Analytics::LogMainShopSprays();
}

void ShopSpraysScreen::GoToSpray(const SprayInfo& target) {
    // A spray that is not listed gives end(), so i becomes sprayInfos.size(). That is never below
    // sprayItems.size(), and the range check that follows catches it.
    auto it = std::find_if(sprayInfos.begin(), sprayInfos.end(), [&](const auto& s) { return s->name == target.name; });
    const size_t i = static_cast<size_t>(it - sprayInfos.begin());
    if (i >= sprayItems.size() || !sprayItems[i] || !scrollRect || !scrollRect->Content()) return;
    ShopSprayItem* item = sprayItems[i].Get();
    auto* rect = item->GetGameObject()->GetComponent<engine::RectTransform>();
    engine::RectTransform* content = scrollRect->Content();
    const float view = scrollRect->Viewport() ? scrollRect->Viewport()->LocalRect().height : 0;
    // The farthest the list can scroll; 0 when it is shorter than the view, which keeps the clamp
    // range valid. With content 2000 high, a view of 600 and an item at y -900, the target is 900
    // - 300 = 600 of at most 1400.
    const float most = std::max(0.f, content->LocalRect().height - view);
    // The item's middle to the middle of the view.
    const float y = std::clamp(-rect->AnchoredPosition().y - view * 0.5f, 0.f, most);
    // Left-over scroll speed would pull against the tween.
    scrollRect->SetVelocity({0, 0});
    engine::UiTweens::AnchorPos(content, {content->AnchoredPosition().x, y}, kScrollTime).SetEase(engine::Ease::InOutCubic);
    engine::Transform* t = item->GetTransform();
    // The pulse waits for the scroll: the item grows from 0.3 s to 0.5 s and shrinks back until
    // 0.7 s.
    engine::Tweens::Scale(t, kPulse, kPulseTime).SetDelay(kScrollTime).SetEase(engine::Ease::InOutSine);
    engine::Tweens::Scale(t, 1.f, kPulseTime).SetDelay(kScrollTime + kPulseTime).SetEase(engine::Ease::InOutSine);
}

void ShopSpraysScreen::Close() {
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadPreviousScene();
}

// ---- the owned list ----

void ShopSideSpraysScreen::Start() {
    ShowSoon(canvasGroup.Get());
    Refill();
}

void ShopSideSpraysScreen::OnOwnedSprayCountChange(OwnedSprayData) { Refill(); }

void ShopSideSpraysScreen::Refill() {
    if (!spraysHolder) return;
    Util::DestroyAllChilds(spraysHolder->GetTransform());
    auto owned = OwnedSpraysDataManager::GetOwnedSprays();
    // An empty stock shows the hint in place of rows.
    if (noSpraysInfo) noSpraysInfo->SetActive(owned.empty());
    int index = 0;
    for (const OwnedSprayData& record : owned)
        if (itemTemplate) itemTemplate(*spraysHolder->GetGameObject(), index++, SprayCatalogue::GetSprayInfo(record.sprayId), record.count);
}

}  // namespace kestrel
