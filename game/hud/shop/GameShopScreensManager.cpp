/*
 * Runs the in-match shop: category lists are drawn into a fixed grid of reused slots, and a
 * purchase takes two taps on the same item. FillCategoriesFromCatalogue supplies the lists,
 * ShowWeapons binds one of them to the slots, and the slots' listeners lead to OnItemTapped and
 * from there to Buy. The selected weapon is kept between taps. Coins live in the player's record;
 * the texts only mirror it and must be refreshed after each change.
 */
#include "game/hud/shop/GameShopScreensManager.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/catalogue/PictureLoader.h"
#include "game/catalogue/WeaponIds.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"
#include "game/foundation/listeners/IOnGameShopStateChanged.h"
#include "game/hud/shop/GameShopSlot.h"
#include "game/hud/shop/OtherWeaponsManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/progression/statistics/StatsManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

using engine::Tweens;
using engine::UiTweens;

namespace {

// The other items are records of their own, outside the catalogue of guns.
constexpr const char* kOtherItemIds[] = {"grenade", "armor", "fullArmor"};

std::string CategoryName(WeaponType type) {
    switch (type) {
        case WeaponType::Pistols: return "Pistols";
        case WeaponType::Heavy: return "Heavy";
        case WeaponType::Smgs: return "Smgs";
        case WeaponType::Rifles: return "Rifles";
        case WeaponType::Sniper: return "Sniper";
        case WeaponType::Other: return "Other";
    }
    // ShowWeapons(int) casts any number to the type, so a value outside the enumerators is logged
    // as a plain number.
    return std::to_string(static_cast<int>(type));
}

// The enumerator's value doubles as the tab's position; a value out of range selects the first
// tab.
int CategoryIndex(WeaponType type) {
    int index = static_cast<int>(type);
    return index >= 0 && index <= static_cast<int>(WeaponType::Other) ? index : 0;
}

void ShowPicture(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    // Without a picture a plain rectangle would be drawn; leave the slot's background instead.
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

Character* LocalBody() {
    return PlayerHolder::Get().player.Get();
}

}  // namespace

void GameShopScreensManager::Awake() {
    UiSceneSingleton::Awake();
    // The base Awake can leave this object no longer alive, and then nothing more may be set up on
    // it.
    if (!IsAlive()) return;
    if (GameInfo::Get().gameMode == GameMode::GunGame) {
        engine::Destroy(GetGameObject());
        return;
    }
    // Starts closed: the group is made invisible and unclickable, and the layout is switched off
    // as well, because IsShopVisible reads the layout.
    if (engine::CanvasGroup* group = canvasGroup.Get()) Util::SetVisibleAndClickable(group, false);
    if (engine::GameObject* layout = shopLayout.Get()) layout->SetActive(false);
}

// Replaces all six lists. The slots are not redrawn here, so new contents appear at the next
// ShowWeapons.
void GameShopScreensManager::FillCategoriesFromCatalogue() {
    pistolItems = WeaponsHolder::GetWeaponsByType(WeaponType::Pistols);
    heavyItems = WeaponsHolder::GetWeaponsByType(WeaponType::Heavy);
    smgItems = WeaponsHolder::GetWeaponsByType(WeaponType::Smgs);
    riflesItems = WeaponsHolder::GetWeaponsByType(WeaponType::Rifles);
    sniperItems = WeaponsHolder::GetWeaponsByType(WeaponType::Sniper);
    otherItems.clear();
    auto& resources = engine::Engine::Get().GetResources();
    // An id without a record is skipped, so the list may be shorter than the table and later items
    // move up a slot.
    for (const char* id : kOtherItemIds)
        if (auto info = resources.Load<WeaponInfo>(std::string(WeaponIds::kInfoPath) + id)) otherItems.push_back(info);
}

// The record's own sprite is checked before the cache, so one that the record gains later replaces
// the loaded picture.
std::shared_ptr<engine::Sprite> GameShopScreensManager::GetWeaponPicture(const WeaponInfo& weapon) {
    if (weapon.sprite) return weapon.sprite;
    // try_emplace inserts an empty entry on the first request only. A failed load stays in the map
    // as null and is not tried again each time the category is drawn.
    auto [it, added] = pictures.try_emplace(weapon.id);
    if (added) it->second = PictureLoader::Load(std::string(content::icons::kWeaponsFolder) + weapon.id);
    return it->second;
}

const std::vector<std::shared_ptr<WeaponInfo>>& GameShopScreensManager::GetListByType(WeaponType type) const {
    switch (type) {
        case WeaponType::Heavy: return heavyItems;
        case WeaponType::Smgs: return smgItems;
        case WeaponType::Rifles: return riflesItems;
        case WeaponType::Sniper: return sniperItems;
        case WeaponType::Other: return otherItems;
        case WeaponType::Pistols: break;
    }
    // Reached for pistols and for values outside the enumerators, so a list is returned in every
    // case.
    return pistolItems;
}

// With a canvas group, the layout stays active until the closing fade completes, so this still
// answers true during that fade.
bool GameShopScreensManager::IsShopVisible() const { return shopLayout && shopLayout->ActiveSelf(); }

// Opens or closes the screen. Both directions refresh the coins, go back to the pistols and notify
// the listeners, so the next opening starts from the first category.
void GameShopScreensManager::SetWeaponShopVisible(bool visible) {
    // The layout must be active before the tweens below start showing it.
    if (visible && shopLayout) shopLayout->SetActive(true);
    UpdateCoinsText();
    engine::RectTransform* rect = rectTransform.Get();
    engine::CanvasGroup* group = canvasGroup.Get();
    // A close still fading out must not hide the screen that is opening now.
    if (group) Tweens::Kill(group);
    if (rect) Tweens::Kill(rect);
    if (visible) {
        // Slides from kSlideDistance below the resting position up to 0, fast at first and slowing
        // towards the end.
        if (rect) UiTweens::AnchorPosY(rect, 0, kSlideTime).From(-kSlideDistance).SetEase(engine::Ease::OutQuint);
        if (group) UiTweens::Fade(group, 1, kFadeTime);
    } else if (group) {
        // The callback holds its own reference to the layout instead of this manager, so it does
        // not depend on the manager still existing when the fade ends.
        engine::Ref<engine::GameObject> layout = shopLayout;
        UiTweens::Fade(group, 0, kFadeTime).OnComplete([layout] {
            if (layout) layout->SetActive(false);
        });
    } else if (shopLayout) {
        // Without a canvas group there is nothing to fade, so the layout goes off at once.
        shopLayout->SetActive(false);
    }
    // Clickability changes immediately, so a screen that is fading out takes no more taps.
    if (group) Util::SetClickable(group, visible);
    ShowWeapons(WeaponType::Pistols);
    Util::Raise<IOnGameShopStateChanged>([visible](IOnGameShopStateChanged& l) { l.OnGameShopStateChanged(visible); });
}

// Entry by number: it first shrinks any enlarged slot and hides the buy labels, which the overload
// by type leaves alone.
void GameShopScreensManager::ShowWeapons(int typeIndex) {
    ResetSlotsLook();
    ShowWeapons(static_cast<WeaponType>(typeIndex));
}

// Walks the slots rather than the list: slots past the end of the list are blanked, and items
// beyond the last slot are not shown. With 10 slots and 7 weapons, slots 7 to 9 are cleared.
void GameShopScreensManager::ShowWeapons(WeaponType type) {
    engine::Log("type: " + CategoryName(type));
    const auto& list = GetListByType(type);
    // The listeners below can outlive this manager, so they hold a checked reference instead of a
    // bare pointer.
    engine::Ref<GameShopScreensManager> self(this);
    for (int i = 0; i < static_cast<int>(gridItems.size()); ++i) {
        GameShopSlot* slot = gridItems[i].Get();
        if (!slot) continue;
        engine::Button* button = slot->button.Get();
        // Slots are reused between categories. Old listeners go first, even for slots that end up
        // empty; otherwise a tap would still reach the item of an earlier category.
        if (button) button->onClick.RemoveAllListeners();
        engine::Text* name = slot->nameText.Get();
        engine::Text* price = slot->priceText.Get();
        if (i < static_cast<int>(list.size())) {
            // Captured by value in the listener, this shared pointer keeps the record alive even
            // if the lists are refilled.
            std::shared_ptr<WeaponInfo> weapon = list[i];
            ShowPicture(slot->picture.Get(), GetWeaponPicture(*weapon));
            if (name) {
                name->SetText(weapon->weaponName);
                // Ownership is looked up again on each redraw, so weapons already held are marked
                // when their category opens.
                name->SetColor(HoldsWeapon(weapon) ? boughtItemColor : normalColor);
            }
            if (price) price->SetText("$" + std::to_string(weapon->price));
            if (button)
                button->onClick.AddListener([self, i, weapon] {
                    if (self) self->OnItemTapped(i, weapon);
                });
        } else {
            ShowPicture(slot->picture.Get(), defaultSprite);
            if (name) name->SetText("");
            if (price) price->SetText("");
        }
    }
    const int shown = CategoryIndex(type);
    for (int i = 0; i < static_cast<int>(categoryTabs.size()); ++i)
        if (engine::Image* tab = categoryTabs[i].Get()) tab->SetColor(i == shown ? selectedTabColor : tabColor);
}

// Drops the selection before closing, so the first tap after reopening selects an item again
// instead of buying it.
void GameShopScreensManager::HandleBackButton() {
    ResetSlotsLook();
    selectedWeapon.reset();
    SetWeaponShopVisible(false);
}

void GameShopScreensManager::UpdateCoinsText() {
    engine::Text* text = coinsText.Get();
    if (!text) return;
    Character* body = LocalBody();
    // The body's record comes first; without a body or its record, the one kept with the match
    // results is used. With neither, the text reads $0.
    const PlayerData* record =
        body && body->playerData ? body->playerData.get() : GameResultsHolder::Get().myPlayerData.get();
    text->SetText("$" + std::to_string(record ? record->coins : 0));
}

// The first tap selects an item and shows its buy label; a second tap on the same item tries to
// buy it. Tapping a different item moves the selection there.
void GameShopScreensManager::OnItemTapped(int slotIndex, const std::shared_ptr<WeaponInfo>& weapon) {
    if (!weapon) return;
    ResetSlotsLook();
    // Compares the records by value, not by pointer, so an equal record held in another object
    // also counts as the second tap.
    if (selectedWeapon && *selectedWeapon == *weapon) {
        Character* body = LocalBody();
        PlayerData* record = body ? body->playerData.get() : nullptr;
        // Having exactly the price is enough: 500 coins buy an item for 500 and leave 0. A missing
        // record is treated like too few coins.
        if (!record || record->coins < weapon->price) {
            ShakeCoinsText();
        } else if (!Buy(*record, slotIndex, weapon)) {
            return;  // refused: the item stays selected
        }
        // Reached after a purchase and also after too few coins, so in both cases the next tap
        // selects afresh.
        selectedWeapon.reset();
        ScaleSlot(slotIndex, 1);
        return;
    }
    ScaleSlot(slotIndex, kSelectedSlotScale);
    if (slotIndex >= 0 && slotIndex < static_cast<int>(gridItems.size()))
        if (GameShopSlot* slot = gridItems[slotIndex].Get())
            if (slot->buyLabel) slot->buyLabel->SetActive(true);
    selectedWeapon = weapon;
}

// Returns false when the purchase is refused. The caller must already have checked that the coins
// cover the price, because it is subtracted here without another check.
bool GameShopScreensManager::Buy(PlayerData& record, int slotIndex, const std::shared_ptr<WeaponInfo>& weapon) {
    OtherWeaponsManager* others = OtherWeaponsManager::get();
    Inventory* inventory = nullptr;
    if (weapon->IsOtherWeapon) {
        // Both refusals return before any coins are taken, so a refused purchase costs nothing.
        // This check also guarantees that others is not null when the item is handed over below.
        if (!others || !others->CanBuyWeapon(weapon->otherWeaponType)) return false;
    } else {
        Character* body = LocalBody();
        // Only a body whose inventory really is an Inventory can receive a gun; another kind gives
        // null and refuses the purchase.
        inventory = body ? dynamic_cast<Inventory*>(body->GetInventory()) : nullptr;
        if (!inventory) return false;
    }
    record.coins -= weapon->price;
    // The coins are shown both on the match HUD and in the shop, so both texts are refreshed after
    // the subtraction.
    MatchHud::UpdateCoinsText();
    UpdateCoinsText();
    if (weapon->IsOtherWeapon)
        others->HandleWeaponBuy(weapon->otherWeaponType);
    else
        inventory->AddWeapon(weapon, true, true);
    for (int i = 0; i < static_cast<int>(gridItems.size()); ++i)
        if (GameShopSlot* slot = gridItems[i].Get())
            if (engine::Text* name = slot->nameText.Get()) name->SetColor(i == slotIndex ? boughtItemColor : normalColor);
    // Purchases are counted per weapon id; items of type Other are left out of the statistic.
    if (weapon->type != WeaponType::Other) StatsManager::IncreaseStat(StatEnum::WeaponBought, 1, weapon->id);
    return true;
}

// Without a body or a matching inventory nothing counts as held, and names keep the normal colour.
bool GameShopScreensManager::HoldsWeapon(const std::shared_ptr<WeaponInfo>& weapon) const {
    Character* body = LocalBody();
    auto* inventory = body ? dynamic_cast<Inventory*>(body->GetInventory()) : nullptr;
    return inventory && inventory->HasWeapon(weapon);
}

// Returns the slots to normal size and hides their buy labels, but leaves selectedWeapon alone;
// callers clear that themselves where needed.
void GameShopScreensManager::ResetSlotsLook() {
    for (int i = 0; i < static_cast<int>(gridItems.size()); ++i) {
        ScaleSlot(i, 1);
        if (GameShopSlot* slot = gridItems[i].Get())
            if (slot->buyLabel) slot->buyLabel->SetActive(false);
    }
}

void GameShopScreensManager::ScaleSlot(int slotIndex, float scale) {
    // Slot numbers arrive from listeners and loops alike, so an index outside the grid is ignored.
    if (slotIndex < 0 || slotIndex >= static_cast<int>(gridItems.size())) return;
    GameShopSlot* slot = gridItems[slotIndex].Get();
    if (!slot) return;
    engine::Transform* t = slot->GetTransform();
    // Stops a scaling still in progress, so that a quick reset and reselect do not pull the slot
    // towards two sizes. OnItemTapped relies on this when it resets all slots and then enlarges
    // one.
    Tweens::Kill(t);
    Tweens::Scale(t, scale, kSlotScaleTime);
}

// The visible answer to too few coins; without a coins text it does nothing.
void GameShopScreensManager::ShakeCoinsText() {
    engine::Text* text = coinsText.Get();
    engine::RectTransform* rect = text ? text->GetRectTransform() : nullptr;
    if (!rect) return;
    // A shake still running ends where it started, so shakes never drift the text.
    Tweens::Kill(rect, true);
    UiTweens::ShakeAnchorPos(rect, kCoinsShakeTime, kCoinsShakeStrength, kCoinsShakeVibrato, 0, true);
}

}  // namespace kestrel
