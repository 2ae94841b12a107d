#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/catalogue/WeaponInfo.h"
#include "game/catalogue/WeaponType.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

// The catalogue of the 18 weapon records, loaded once per game in catalogue order.
struct WeaponsHolder {
    // This game's WeaponsHolder.
    static WeaponsHolder& Get() { return GameContext::Get().Part<WeaponsHolder>(); }
    std::vector<std::shared_ptr<WeaponInfo>> weaponInfos;

    static const std::vector<std::shared_ptr<WeaponInfo>>& GetAll();
    static std::shared_ptr<WeaponInfo> GetWeaponById(std::string_view weaponId);
    static std::vector<std::shared_ptr<WeaponInfo>> GetWeaponsByType(WeaponType weaponType);
};

}  // namespace kestrel
