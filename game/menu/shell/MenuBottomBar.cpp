/*
 * Fades the bottom bar with the menu state and answers its buttons. Each press buzzes and logs its
 * event before it acts. Settings and statistics then change the menu state, shop and paint load
 * another scene, and the social button opens a web link.
 */
#include "game/menu/shell/MenuBottomBar.h"

#include <string>

#include "engine/platform/Platform.h"
#include "game/foundation/MenuStateManager.h"
#include "game/match/LoadingManager.h"
#include "game/menu/shell/MenuFades.h"
#include "game/menu/shell/MenuScreen.h"
#include "game/services/Analytics.h"

namespace kestrel {

void MenuBottomBar::OnMenuStateChanged(MenuState state) {
    bool visible = state == MenuState::Main;
    // Taps follow the state at once, so a bar that is still fading out no longer takes presses.
    MenuFades::SetClickable(canvasGroup.Get(), visible);
    MenuFades::FadeTo(canvasGroup.Get(), visible ? 1.f : 0.f, kFade);
    // The label is written on entry to Main only, and a bar without a label is allowed.
    if (visible && ownedSpraysCount) ownedSpraysCount->SetText(std::to_string(OwnedSpraysCount()));
}

int MenuBottomBar::OwnedSpraysCount() { return 0; }

void MenuBottomBar::OnSettingsClick() {
    MenuScreen::Vibrate();
    Analytics::LogMenuBottomBarSettings();
    MenuStateManager::UpdateState(MenuState::Settings);
}

void MenuBottomBar::OnDiscordClick() {
    MenuScreen::Vibrate();
    Analytics::LogMenuBottomBarDiscord();
    engine::Platform::OpenUrl(std::string(kSocialInviteUrl));
}

void MenuBottomBar::OnShopClick() {
    MenuScreen::Vibrate();
    Analytics::LogMenuBottomBarShop();
    // With no loading manager the press still buzzes and is logged, but no scene loads.
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::ShopMenu);
}

void MenuBottomBar::OnPaintClick() {
    MenuScreen::Vibrate();
    Analytics::LogMenuBottomBarPaint();
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::WeaponPaint);
}

void MenuBottomBar::OnStatisticsClick() {
    MenuScreen::Vibrate();
    Analytics::LogMenuBottomBarStats();
    MenuStateManager::UpdateState(MenuState::Statistics);
}

}  // namespace kestrel
