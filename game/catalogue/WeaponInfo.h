#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/catalogue/OtherWeapon.h"
#include "game/catalogue/WeaponType.h"

namespace kestrel::engine {
class AudioClip;
class Sprite;
}  // namespace kestrel::engine

namespace kestrel {

// How bots handle a weapon class. Carried for tuning; the bot's shot reads only shotErrorRate.
struct ClassStats {
    // The bots' own view of a weapon's reach.
    enum class WeaponType { NONE = 0, SHORT = 1, LONG = 2 };

    engine::Vector3 aimOffset{0.f};
    engine::Vector3 leftArmAim{0.f};
    engine::Vector3 leftArmGuard{0.f};
    int32_t takeCoverChance = 0;
    int32_t changeCoverChance = 0;
    WeaponType weaponType = WeaponType::NONE;
    int32_t bulletDamage = 0;
    std::shared_ptr<engine::AudioClip> reloadSound;
    float shotRateFactor = 1;
    // Aim error of a bot shot: each of two sideways offsets is drawn from [-rate, rate].
    float shotErrorRate = 0.05f;
    // Effect templates by resource path.
    std::string muzzleFlash;
    std::string shot;
    std::string sparks;
    std::string bulletHole;
};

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
