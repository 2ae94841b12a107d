#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

// The weapons of a body as child objects, in two slots: a pistol and a main weapon.
class Inventory : public InventoryBehaviour {
public:
    std::vector<engine::Ref<WeaponBehaviour>> weapons;
    engine::Ref<WeaponBehaviour> equipped;
    int equippedIndex = -1;
    std::vector<engine::Ref<WeaponBehaviour>> weaponsToClear;
    std::shared_ptr<WeaponInfo> defaultWeapon;

    using LadderWeapon = std::function<std::shared_ptr<WeaponInfo>(int level)>;
    // The gun game's ladder weapon of a level; the gun game rules install it. Without it a body
    // in gun game starts with the default weapon.
    static void SetGunGameWeaponByLevel(LadderWeapon weaponByLevel) {
        Ladder().weaponByLevel = std::move(weaponByLevel);
    }

    void RefreshWeapons();
    void AddWeapon(const std::shared_ptr<WeaponInfo>& info, bool animate, bool appendToPlayerData);
    bool HasWeapon(const std::shared_ptr<WeaponInfo>& info) const;
    int GetWeaponsCount() const { return static_cast<int>(weapons.size()); }
    WeaponBehaviour* GetWeaponWithSameType(WeaponType type) const;
    bool DropWeaponIfNeed(const std::shared_ptr<WeaponInfo>& info);

    int GetLastIndex() const override;
    int GetNextIndex() const override;
    WeaponBehaviour* GetEquipped() const override { return equipped.Get(); }
    int GetEquippedIndex() const override { return equippedIndex; }
    void Init(int equippedAtStart) override;
    WeaponBehaviour* Equip(int index) override;

private:
    static bool IsPistolSlot(WeaponType type) { return type == WeaponType::Pistols; }

private:
    struct LadderHook {
        LadderWeapon weaponByLevel;
    };
    static LadderHook& Ladder() { return GameContext::Get().Part<LadderHook>(); }
};

}  // namespace kestrel
