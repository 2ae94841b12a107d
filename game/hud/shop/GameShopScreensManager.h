#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/catalogue/WeaponType.h"
#include "game/foundation/UiSceneSingleton.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

class GameShopSlot;
struct PlayerData;

// The in-match shop screen: six categories of the catalogue shown in a grid of slots, bought
// with the local player's match coins by two taps on the same item (the first one selects it).
// It also keeps its coins text in step with the HUD's.
class GameShopScreensManager : public UiSceneSingleton<GameShopScreensManager>, public ICoinsView {
public:
    static constexpr float kSlideDistance = 400;
    static constexpr float kSlideTime = 0.6f;
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kSlotScaleTime = 0.3f;
    static constexpr float kSelectedSlotScale = 1.1f;
    static constexpr float kCoinsShakeTime = 0.3f;
    static constexpr float kCoinsShakeStrength = 10;
    static constexpr int kCoinsShakeVibrato = 10;

    std::vector<engine::Ref<GameShopSlot>> gridItems;
    engine::Ref<engine::Text> coinsText;
    std::shared_ptr<engine::Sprite> defaultSprite;
    engine::Color boughtItemColor = Colors::green;
    engine::Color normalColor = Colors::white;
    engine::Ref<engine::GameObject> shopLayout;
    std::vector<std::shared_ptr<WeaponInfo>> pistolItems, heavyItems, smgItems, riflesItems, sniperItems, otherItems;
    std::shared_ptr<WeaponInfo> selectedWeapon;
    // The category tabs in category order; the one shown is tinted.
    std::vector<engine::Ref<engine::Image>> categoryTabs;
    engine::Color tabColor{0.17f, 0.2f, 0.25f, 1};
    engine::Color selectedTabColor{0.93f, 0.6f, 0.1f, 1};

    // The six categories from the catalogue, and the other items' records from the resources.
    void FillCategoriesFromCatalogue();
    // The picture of a weapon: its record's sprite, else the generated weapon picture.
    std::shared_ptr<engine::Sprite> GetWeaponPicture(const WeaponInfo& weapon);

    void Awake() override;

    void SetWeaponShopVisible(bool visible);
    bool IsShopVisible() const;
    void ShowWeapons(WeaponType type);
    // A category tab: also clears the slots' selection look.
    void ShowWeapons(int typeIndex);
    void HandleBackButton();
    void UpdateCoinsText() override;
    // Any value outside the six categories gives the pistols.
    const std::vector<std::shared_ptr<WeaponInfo>>& GetListByType(WeaponType type) const;

    // A tap on a slot that holds `weapon`; the second tap on the same weapon buys it.
    void OnItemTapped(int slotIndex, const std::shared_ptr<WeaponInfo>& weapon);

private:
    void ResetSlotsLook();
    void ScaleSlot(int slotIndex, float scale);
    void ShakeCoinsText();
    // One purchase once the price is covered; false when the item cannot be held now.
    bool Buy(PlayerData& record, int slotIndex, const std::shared_ptr<WeaponInfo>& weapon);
    bool HoldsWeapon(const std::shared_ptr<WeaponInfo>& weapon) const;
    static PlayerData* LocalRecord();

    std::map<std::string, std::shared_ptr<engine::Sprite>> pictures;
};

}  // namespace kestrel
