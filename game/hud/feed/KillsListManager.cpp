/*
 * Builds the kill feed from a line template. The shorter AddInfo looks up the weapon the killer
 * holds and passes it to the other overload, which trims old lines, instantiates a new one, fills
 * it and schedules its removal. Silhouettes are kept in a map by weapon id, so repeated kills with
 * one weapon share a sprite.
 */
#include "game/hud/feed/KillsListManager.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/ICombatRoster.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/PlayerData.h"
#include "game/hud/feed/KillInfoItem.h"
#include "game/hud/scope/WeaponSilhouette.h"

namespace kestrel {

namespace {

// Picture and name exclude each other: a picture hides the name, a weapon without a picture shows
// its name, and no weapon and no picture hides both.
void ShowWeapon(KillInfoItem& item, const std::shared_ptr<WeaponInfo>& weapon,
                const std::shared_ptr<engine::Sprite>& picture) {
    item.weaponInfo = weapon;
    if (engine::Image* image = item.weapon.Get()) {
        image->GetGameObject()->SetActive(picture != nullptr);
        image->SetSprite(picture);
    }
    if (engine::Text* name = item.weaponName.Get()) {
        name->GetGameObject()->SetActive(weapon && !picture);
        name->SetText(weapon && !picture ? weapon->weaponName : "");
    }
}

}  // namespace

void KillsListManager::DropOldestLines(int keep) {
    std::vector<engine::Transform*> alive;
    // Objects already destroyed may still be listed as children, so only live ones count towards
    // the limit.
    for (engine::Transform* child : GetTransform()->Children())
        if (child->GetGameObject()->IsAlive()) alive.push_back(child);
    // Adding keep to i, rather than subtracting it from the size, avoids unsigned wrap-around when
    // fewer lines exist. With keep = 2 and three live lines, only i = 0 passes, so one line goes.
    for (size_t i = 0; i + size_t(keep) < alive.size(); ++i) engine::Destroy(alive[i]->GetGameObject());
}

std::shared_ptr<WeaponInfo> KillsListManager::HeldWeapon(int actorId) {
    ICombatRoster* roster = ICombatRoster::Get();
    CharacterBehaviour* body = roster ? roster->GetCharacterOf(actorId) : nullptr;
    InventoryBehaviour* inventory = body ? body->GetInventory() : nullptr;
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    return weapon ? weapon->weaponInfo : nullptr;
}

const std::shared_ptr<engine::Sprite>& KillsListManager::PictureOf(const WeaponInfo& weapon) {
    // The entry is created before loading, so a weapon whose picture turns out null is remembered
    // too and not loaded again. Map nodes do not move, which keeps the returned reference valid as
    // more weapons are added.
    auto [it, added] = pictures.try_emplace(weapon.id);
    if (added) {
        it->second = WeaponSilhouette::Of(
            weapon.sprite ? weapon.sprite
                          : PictureLoader::Load(std::string(content::icons::kWeaponsFolder) + weapon.id));
    }
    return it->second;
}

KillInfoItem* KillsListManager::AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot) {
    // An actorId of -1 skips the lookup and gives a line without a weapon.
    return AddInfo(killer, killed, headshot, killer.actorId == -1 ? nullptr : HeldWeapon(killer.actorId));
}

KillInfoItem* KillsListManager::AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot,
                                        const std::shared_ptr<WeaponInfo>& weapon) {
    if (!IsAlive()) return nullptr;
    // Leaves two lines, so the new one makes three.
    DropOldestLines(kMaxLines - 1);
    engine::GameObject* line = engine::Instantiate(killsTextPrefab, GetTransform());
    if (!line) return nullptr;
    auto* item = line->GetComponent<KillInfoItem>();
    if (item) {
        if (engine::Text* text = item->killer.Get()) {
            text->SetText(killer.nickname);
            text->SetColor(Colors::GetColorByTeam(killer.team));
        }
        if (engine::Text* text = item->killed.Get()) {
            text->SetText(killed.nickname);
            text->SetColor(Colors::GetColorByTeam(killed.team));
        }
        if (engine::GameObject* icon = item->headshot.Get()) icon->SetActive(headshot);
        ShowWeapon(*item, weapon, weapon ? PictureOf(*weapon) : nullptr);
    }
    // Outside the item check, so a line whose template lacks KillInfoItem expires as well.
    engine::Destroy(line, kLineLifetime);
    return item;
}

}  // namespace kestrel
