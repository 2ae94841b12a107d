/*
 * Applies the shop's rules for grenades and the two armours to the local player's record, and
 * shows the armour held on the HUD. Without a local player the queries answer false, zero or null,
 * and purchases change nothing. CanBuyWeapon checks the limits while HandleWeaponBuy applies the
 * purchase unchecked, so ask the first before calling the second. FixedUpdate reads the record
 * afresh, so nothing has to notify the icon of a change.
 */
#include "game/hud/shop/OtherWeaponsManager.h"

#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/health/HealthManager.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

PlayerData* OtherWeaponsManager::Record() {
    Character* player = PlayerHolder::Get().player.Get();
    return player ? player->playerData.get() : nullptr;
}

bool OtherWeaponsManager::CanBuyWeapon(OtherWeapon kind) const {
    const PlayerData* r = Record();
    if (!r) return false;
    switch (kind) {
        case OtherWeapon::Bomb:
            return r->grenadesCount < kMaxGrenades;
        case OtherWeapon::Armor:
            // Only untouched armour blocks a purchase: worn down to 0.6 it can be bought again,
            // which sets it back to exactly 1.
            return r->armorValue != 1;
        case OtherWeapon::FullArmor:
            return r->fullArmorValue != 1;
    }
    return false;
}

void OtherWeaponsManager::HandleWeaponBuy(OtherWeapon kind) {
    PlayerData* r = Record();
    if (!r) return;
    switch (kind) {
        case OtherWeapon::Bomb:
            r->grenadesCount += 1;
            break;
        case OtherWeapon::Armor:
            // Each armour purchase clears the other kind, which keeps at most one value above
            // zero; buying one kind therefore replaces the other.
            r->armorValue = 1;
            r->fullArmorValue = 0;
            break;
        case OtherWeapon::FullArmor:
            r->armorValue = 0;
            r->fullArmorValue = 1;
            break;
    }
}

bool OtherWeaponsManager::HasWeapon(OtherWeapon kind) const {
    const PlayerData* r = Record();
    if (!r) return false;
    switch (kind) {
        case OtherWeapon::Bomb:
            return r->grenadesCount > 0;
        case OtherWeapon::Armor:
            return r->armorValue > 0;
        case OtherWeapon::FullArmor:
            return r->fullArmorValue > 0;
    }
    return false;
}

void OtherWeaponsManager::HandleArmorHit(int damage) {
    if (PlayerData* r = Record()) WearArmor(*r, damage);
}

void OtherWeaponsManager::WearArmor(PlayerData& record, int damage) {
    HealthManager::WearArmor(record, damage);
}

float OtherWeaponsManager::GetArmorValue(OtherWeapon kind) const {
    const PlayerData* r = Record();
    if (!r) return 0;
    return kind == OtherWeapon::Armor ? r->armorValue : r->fullArmorValue;
}

std::shared_ptr<engine::Sprite> OtherWeaponsManager::GetCurrentArmorSprite() const {
    const PlayerData* r = Record();
    if (!r) return nullptr;
    if (r->armorValue != 0) return armorIcon;
    if (r->fullArmorValue != 0) return fullArmorIcon;
    return nullptr;
}

void OtherWeaponsManager::FixedUpdate() {
    const PlayerData* r = Record();
    if (!r) return;
    if (engine::Image* image = armorImage.Get()) {
        auto sprite = GetCurrentArmorSprite();
        image->SetSprite(sprite);
        // With no armour there is no sprite, and the image is switched off instead of being drawn
        // empty.
        image->SetEnabled(sprite != nullptr);
    }
    if (engine::Image* mask = armorMask.Get()) {
        // The armour value serves directly as the fill, so 0.6 left fills 0.6 of the mask.
        if (r->armorValue > 0)
            mask->SetFillAmount(r->armorValue);
        else if (r->fullArmorValue > 0)
            mask->SetFillAmount(r->fullArmorValue);
        else
            mask->SetFillAmount(0);
    }
}

}  // namespace kestrel
