#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/WeaponInfo.h"
#include "game/foundation/WeaponType.h"

namespace kestrel {

// The catalogue of the 18 weapon records, loaded once per run in catalogue order.
struct WeaponsHolder {
    static inline std::vector<std::shared_ptr<WeaponInfo>> weaponInfos;

    static const std::vector<std::shared_ptr<WeaponInfo>>& GetAll();
    static std::shared_ptr<WeaponInfo> GetWeaponById(std::string_view weaponId);
    static std::vector<std::shared_ptr<WeaponInfo>> GetWeaponsByType(WeaponType weaponType);
};

}  // namespace kestrel
