#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/motion/Feel.h"
#include "game/combat/motion/Spring.h"

namespace kestrel::engine {
class Animator;
}

namespace kestrel {

class Character;
class FeelManager;
class MotionApplier;
class MovementBehaviour;
class WeaponBehaviour;

// One effect of the weapon feel: each frame it sets the targets of a location and a rotation
// spring; the applier on the same object sums what the springs give.
class Motion : public engine::Behaviour {
public:
    float alpha = 1;
    MotionType motionType = MotionType::Item;

    void Awake() override;

    virtual void Tick() = 0;
    virtual engine::Vector3 GetLocation() const { return springLocation.currentValue; }
    virtual engine::Vector3 GetEulerAngles() const { return springRotation.currentValue; }

protected:
    // The feel state of the current pose: running, else aiming, else crouching, else standing.
    const FeelState* CurrentState() const;
    const Feel* CurrentFeel() const;
    WeaponBehaviour* EquippedWeapon() const;
    engine::Animator* ArmsAnimator() const;
    MovementBehaviour* BodyMovement() const;
    // Steps both springs towards the targets by this frame.
    void StepSprings(const engine::Vector3& locationTarget, const engine::Vector3& rotationTarget);

    engine::Ref<MotionApplier> motionApplier;
    engine::Ref<Character> character;
    engine::Ref<FeelManager> feelManager;
    Spring springLocation;
    Spring springRotation;
};

}  // namespace kestrel
