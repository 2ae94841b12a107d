#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/catalogue/WeaponInfo.h"

namespace kestrel {

// How the weapon's template is built and behaves; authored beside the record it belongs to.
struct WeaponSettings {
    // Model family: "pistol", "smg", "rifle", "sniper", "shotgun", "lmg".
    std::string model = "pistol";
    // One colour per paintable detail (material slot) of the model.
    std::vector<engine::Color> detailColors;
    bool automatic = false;
    bool boltAction = false;
    int shotCount = 1;
    float spread = 0.25f;
    float projectileImpulse = 400;
    int roundsPerMinutes = 200;
    bool cycledReload = false;
    bool canReloadWhenFull = true;
    bool automaticReloadOnEmpty = false;
    float automaticReloadOnEmptyDelay = 0.25f;
    bool canReloadAimed = true;
    float multiplierMovementSpeed = 1;
    int magazineCapacity = 10;
    std::string armsController;
    std::string weaponController;

    struct ScopeSettings {
        bool sniper = false;
        float fieldOfViewMultiplierAim = 0.85f;
        float fieldOfViewMultiplierAimWeapon = 0.9f;
        float multiplierSpread = 0.5f;
        float multiplierMouseSensitivity = 0.8f;
    } scope;
};

// A weapon record as authored in content/weapons/info/<id>.json: the catalogue's WeaponInfo plus
// the values of the weapon's template.
class WeaponRecord : public WeaponInfo {
public:
    WeaponSettings settings;
};

}  // namespace kestrel
