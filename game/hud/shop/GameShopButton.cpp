/*
 * Removes the button's whole object in gun game, and otherwise passes a request to open on to the
 * shop screen, if one exists.
 */
#include "game/hud/shop/GameShopButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameInfo.h"
#include "game/hud/shop/GameShopScreensManager.h"

namespace kestrel {

void GameShopButton::Start() {
    if (GameInfo::Get().gameMode == GameMode::GunGame) engine::Destroy(GetGameObject());
}

void GameShopButton::OpenShop() {
    if (GameShopScreensManager* shop = GameShopScreensManager::get()) shop->SetWeaponShopVisible(true);
}

}  // namespace kestrel
