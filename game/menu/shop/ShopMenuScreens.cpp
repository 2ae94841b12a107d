/*
 * Drives the shop menu from one shared state, Main or Cases. Clicks mostly just change that state,
 * and each panel then fades itself in or out and turns its clicks on or off in its state callback.
 * Closing the cases panel is the exception: it plays its own animation first and changes the state
 * afterwards. The other sections and a bought case leave the menu by loading another scene.
 */
#include "game/menu/shop/ShopMenuScreens.h"

#include "engine/core/Transform.h"
#include "game/match/LoadingManager.h"
#include "game/menu/shell/MenuFades.h"
#include "game/menu/shell/MenuScreen.h"
#include "game/menu/shop/CaseShop.h"
#include "game/sprays/OwnedSpraysDataManager.h"

namespace kestrel {

namespace {

void ShowPanel(const engine::Ref<engine::CanvasGroup>& group, bool visible, float fade) {
    MenuFades::FadeTo(group.Get(), visible ? 1.f : 0.f, fade);
    MenuFades::SetClickable(group.Get(), visible);
}

void Load(Map map) {
    MenuScreen::Vibrate();
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(map);
}

}  // namespace

void ShopMenuMainScreen::Start() { ShopMenuStateManager::UpdateState(ShopMenuState::Main); }

void ShopMenuMainScreen::OnShopMenuStateChanged(ShopMenuState state) {
    const bool shown = state == ShopMenuState::Main;
    ShowPanel(canvasGroup, shown, kFade);
    // Runs on each return to Main, so sprays gained in the meantime are counted.
    if (shown && ownedSpraysCountText)
        ownedSpraysCountText->SetText(std::to_string(OwnedSpraysDataManager::GetOwnedCount()));
}

void ShopMenuMainScreen::OnCasesClick() {
    if (ShopMenuStateManager::NowIs(ShopMenuState::Main)) ShopMenuStateManager::UpdateState(ShopMenuState::Cases);
}
void ShopMenuMainScreen::OnSpraysClick() { Load(Map::SpraysShop); }
void ShopMenuMainScreen::OnWeaponPaintClick() { Load(Map::WeaponPaint); }
void ShopMenuMainScreen::Close() {
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadPreviousScene();
}

void ShopMenuCasesScreen::OnShopMenuStateChanged(ShopMenuState state) {
    const bool shown = state == ShopMenuState::Cases;
    ShowPanel(canvasGroup, shown, kFade);
    // Hiding needs no work on the cards, since Close has already faded them.
    if (!shown) return;
    for (size_t i = 0; i < cases.size(); ++i) {
        engine::CanvasGroup* card = cases[i].Get();
        if (!card) continue;
        // The cards start 0.2, 0.4 and 0.6 seconds in and take 0.4 each, so the third is complete
        // after one second.
        const float delay = float(i + 1) * kCardStep;
        // Every opening must begin from the hidden pose, whatever the last animation left behind.
        card->SetAlpha(0);
        card->GetTransform()->SetLocalScale(engine::Vector3(0.9f));
        MenuFades::FadeTo(card, 1, kCardTime, delay);
        MenuFades::ScaleTo(card->GetTransform(), 1, kCardTime, delay);
    }
}

void ShopMenuCasesScreen::Buy(Rarity rarity) {
    // The state test comes first, so outside Cases the purchase is not even tried and no price is
    // taken.
    if (!ShopMenuStateManager::NowIs(ShopMenuState::Cases) || !CaseShop::Buy(rarity)) return;
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::CaseOpen);
}

void ShopMenuCasesScreen::Close() {
    if (!ShopMenuStateManager::NowIs(ShopMenuState::Cases)) return;
    for (const auto& card : cases) {
        if (!card) continue;
        MenuFades::FadeTo(card.Get(), 0, kCloseTime);
        MenuFades::ScaleTo(card->GetTransform(), 0.9f, kCloseTime);
    }
    // The state stays Cases until the delay ends, so the checks in Buy and Close would still pass;
    // turning clicks off covers those 0.3 seconds.
    MenuFades::SetClickable(canvasGroup.Get(), false);
    Util::Delayed(kCloseTime, [] { ShopMenuStateManager::UpdateState(ShopMenuState::Main); });
}

void ShopMenuCasesBack::OnShopMenuStateChanged(ShopMenuState state) {
    ShowPanel(canvasGroup, state == ShopMenuState::Cases, ShopMenuCasesScreen::kFade);
}

}  // namespace kestrel
