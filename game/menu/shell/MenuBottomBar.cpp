#include "game/menu/shell/MenuBottomBar.h"

#include <string>

#include "engine/platform/Platform.h"
#include "game/foundation/MenuStateManager.h"
#include "game/match/LoadingManager.h"
#include "game/menu/shell/MenuFades.h"
#include "game/menu/shell/MenuScreen.h"

namespace kestrel {

void MenuBottomBar::OnMenuStateChanged(MenuState state) {
    bool visible = state == MenuState::Main;
    MenuFades::SetClickable(canvasGroup.Get(), visible);
    MenuFades::FadeTo(canvasGroup.Get(), visible ? 1.f : 0.f, kFade);
    if (visible && ownedSpraysCount) ownedSpraysCount->SetText(std::to_string(OwnedSpraysCount()));
}

int MenuBottomBar::OwnedSpraysCount() { return 0; }

void MenuBottomBar::OnSettingsClick() {
    MenuScreen::Vibrate();
    MenuStateManager::UpdateState(MenuState::Settings);
}

void MenuBottomBar::OnDiscordClick() {
    MenuScreen::Vibrate();
    engine::Platform::OpenUrl(std::string(kSocialInviteUrl));
}

void MenuBottomBar::OnShopClick() {
    MenuScreen::Vibrate();
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::ShopMenu);
}

void MenuBottomBar::OnPaintClick() {
    MenuScreen::Vibrate();
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::WeaponPaint);
}

void MenuBottomBar::OnStatisticsClick() {
    MenuScreen::Vibrate();
    MenuStateManager::UpdateState(MenuState::Statistics);
}

}  // namespace kestrel
