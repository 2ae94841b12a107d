#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// A sight on a weapon: how aiming through it changes view, spread, sensitivity and sway.
class Scope : public engine::Behaviour {
public:
    float multiplierMouseSensitivity = 0.8f;
    float multiplierSpread = 0.5f;
    float fieldOfViewMultiplierAim = 0.85f;
    float fieldOfViewMultiplierAimWeapon = 0.9f;
    float swayMultiplier = 1;
    // Added to the weapon's aiming pose so the sight lines up with the view centre.
    engine::Vector3 offsetAimingLocation{0.f};
    engine::Vector3 offsetAimingRotation{0.f};
    std::shared_ptr<engine::Sprite> sprite;

    float GetMultiplierMouseSensitivity() const { return multiplierMouseSensitivity; }
    float GetMultiplierSpread() const { return multiplierSpread; }
    engine::Vector3 GetOffsetAimingLocation() const { return offsetAimingLocation; }
    engine::Vector3 GetOffsetAimingRotation() const { return offsetAimingRotation; }
    float GetFieldOfViewMultiplierAim() const { return fieldOfViewMultiplierAim; }
    float GetFieldOfViewMultiplierAimWeapon() const { return fieldOfViewMultiplierAimWeapon; }
    const std::shared_ptr<engine::Sprite>& GetSprite() const { return sprite; }
    float GetSwayMultiplier() const { return swayMultiplier; }
    bool IsAimedThrough() const { return aimedThrough; }

    virtual void OnAim() { aimedThrough = true; }
    virtual void OnAimStop() { aimedThrough = false; }

private:
    bool aimedThrough = false;
};

}  // namespace kestrel
