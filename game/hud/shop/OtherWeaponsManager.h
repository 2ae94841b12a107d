#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "game/catalogue/OtherWeapon.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

struct PlayerData;

// The shop's other items of the local player (grenades, armour, full armour) and the armour
// icon of the HUD. At most one kind of armour is held.
class OtherWeaponsManager : public SceneSingleton<OtherWeaponsManager> {
public:
    static constexpr int kMaxGrenades = 5;

    std::shared_ptr<engine::Sprite> armorIcon, fullArmorIcon;
    engine::Ref<engine::Image> armorMask;
    engine::Ref<engine::Image> armorImage;

    bool CanBuyWeapon(OtherWeapon kind) const;
    void HandleWeaponBuy(OtherWeapon kind);
    bool HasWeapon(OtherWeapon kind) const;
    void HandleArmorHit(int damage);
    // Both armour values lose damage / 100, kept in 0..1.
    static void WearArmor(PlayerData& record, int damage);
    float GetArmorValue(OtherWeapon kind) const;
    std::shared_ptr<engine::Sprite> GetCurrentArmorSprite() const;

    void FixedUpdate() override;

private:
    // The local player's record; none while the player is dead.
    static PlayerData* Record();
};

}  // namespace kestrel
