#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/foundation/UiPanel.h"
#include "game/sprays/IOnOwnedSprayCountChange.h"

namespace kestrel {

class SprayInfo;

// One spray of the market: picture, price, owned count, buy and sell. Its content is switched on
// only while it is near the screen.
class ShopSprayItem : public engine::Behaviour, public IOnOwnedSprayCountChange {
public:
    static constexpr engine::Color kGCoinColor{1, 0.78f, 0.02f, 1};
    static constexpr engine::Color kCoinColor{0.9f, 0.9f, 0.9f, 1};
    static constexpr engine::Color kSellOff{0.21f, 0.21f, 0.21f, 1};
    // Below this screen height (in pixels) an item counts as far off the screen.
    static constexpr float kBelowScreen = -600;

    void Setup(std::shared_ptr<SprayInfo> spray);
    void FixedUpdate() override;
    void OnOwnedSprayCountChange(OwnedSprayData data) override;
    bool IsVisible() const;
    void SetVisible(bool visible);
    void UpdateInfo(const OwnedSprayData* data);
    void OnBuyClicked();
    void OnSellClicked();

    engine::Ref<engine::GameObject> layout;
    engine::Ref<engine::RawImage> rawSprayImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> priceImage;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> sellText;
    engine::Ref<engine::Text> sellTitle;
    engine::Ref<engine::CanvasGroup> sellButton;
    std::shared_ptr<SprayInfo> info;
    // -1 until the first check.
    int savedVisible = -1;
};

// The market: every spray of the catalogue, coin sprays first, each cheapest first.
class ShopSpraysScreen : public UiPanel {
public:
    using ItemTemplate = std::function<ShopSprayItem*(engine::GameObject& holder, int index)>;
    static constexpr float kScrollTime = 0.3f, kPulse = 1.15f, kPulseTime = 0.2f;

    void Start() override;
    void GoToSpray(const SprayInfo& target);
    void Close();

    engine::Ref<engine::RectTransform> spraysHolder;
    engine::Ref<engine::ScrollRect> scrollRect;
    ItemTemplate itemTemplate;
    std::vector<engine::Ref<ShopSprayItem>> sprayItems;
    std::vector<std::shared_ptr<SprayInfo>> sprayInfos;
};

// The sprays the player owns; a tap finds one in the market.
class ShopSideSpraysScreen : public UiPanel, public IOnOwnedSprayCountChange {
public:
    using ItemTemplate = std::function<void(engine::GameObject& holder, int index, std::shared_ptr<SprayInfo> spray, int count)>;

    void Start() override;
    void OnOwnedSprayCountChange(OwnedSprayData data) override;
    void Refill();

    engine::Ref<engine::RectTransform> spraysHolder;
    engine::Ref<engine::GameObject> noSpraysInfo;
    ItemTemplate itemTemplate;
};

}  // namespace kestrel
