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

namespace kestrel {

namespace {

std::shared_ptr<engine::Sprite> WeaponPicture(const WeaponInfo& weapon) {
    if (weapon.sprite) return weapon.sprite;
    return PictureLoader::Load(std::string(content::icons::kWeaponsFolder) + weapon.id);
}

void ShowWeapon(KillInfoItem& item, const WeaponInfo* weapon) {
    std::shared_ptr<engine::Sprite> picture = weapon ? WeaponPicture(*weapon) : nullptr;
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

std::shared_ptr<WeaponInfo> KillsListManager::HeldWeapon(int actorId) {
    ICombatRoster* roster = ICombatRoster::Get();
    CharacterBehaviour* body = roster ? roster->GetCharacterOf(actorId) : nullptr;
    InventoryBehaviour* inventory = body ? body->GetInventory() : nullptr;
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    return weapon ? weapon->weaponInfo : nullptr;
}

KillInfoItem* KillsListManager::AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot) {
    return AddInfo(killer, killed, headshot, killer.actorId == -1 ? nullptr : HeldWeapon(killer.actorId));
}

KillInfoItem* KillsListManager::AddInfo(const PlayerData& killer, const PlayerData& killed, bool headshot,
                                        const std::shared_ptr<WeaponInfo>& weapon) {
    if (!IsAlive()) return nullptr;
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
        ShowWeapon(*item, weapon.get());
    }
    engine::Destroy(line, kLineLifetime);
    return item;
}

}  // namespace kestrel
