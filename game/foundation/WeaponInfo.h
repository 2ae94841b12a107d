#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "game/foundation/OtherWeapon.h"
#include "game/foundation/WeaponType.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// How bots handle a weapon; the bot brain fills it in.
struct ClassStats {};

// One weapon record, a data asset at "weapons/info/" + id; all values are authored content.
class WeaponInfo : public engine::Asset {
public:
    std::string weaponName;
    std::string id;
    int32_t mpWeaponIndex = 0;
    int32_t price = 0;
    WeaponType type = WeaponType::Pistols;
    std::shared_ptr<engine::Sprite> sprite;
    // Resource path of the weapon's template (model and weapon behaviour).
    std::string weaponPrefab;
    ClassStats classStats;
    int32_t damage = 0;
    bool IsOtherWeapon = false;
    OtherWeapon otherWeaponType = OtherWeapon::Bomb;

    // Records are the same weapon when their asset names are equal.
    bool operator==(const WeaponInfo& other) const { return this == &other || name == other.name; }
};

}  // namespace kestrel
