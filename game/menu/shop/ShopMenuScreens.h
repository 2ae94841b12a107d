#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/UiPanel.h"
#include "game/menu/shop/ShopMenuState.h"
#include "game/sprays/CaseRarity.h"

namespace kestrel {

// The shop menu's main panel: cases, the spray market, the paint shop and the owned count.
class ShopMenuMainScreen : public UiPanel, public IOnShopMenuStateChanged {
public:
    static constexpr float kFade = 0.5f;

    void Start() override;
    void OnShopMenuStateChanged(ShopMenuState state) override;
    void OnCasesClick();
    void OnSpraysClick();
    void OnWeaponPaintClick();
    void Close();

    engine::Ref<engine::Text> ownedSpraysCountText;
};

// The three case cards and their buy buttons.
class ShopMenuCasesScreen : public UiPanel, public IOnShopMenuStateChanged {
public:
    static constexpr float kFade = 0.5f, kCardTime = 0.4f, kCardStep = 0.2f, kCloseTime = 0.3f;

    void OnShopMenuStateChanged(ShopMenuState state) override;
    void Buy(Rarity rarity);
    void Close();

    std::vector<engine::Ref<engine::CanvasGroup>> cases;
};

// The shade behind the cases panel.
class ShopMenuCasesBack : public UiPanel, public IOnShopMenuStateChanged {
public:
    void OnShopMenuStateChanged(ShopMenuState state) override;
};

}  // namespace kestrel
