/*
 * Gives the motions their shared lookups and spring stepping. Awake stores refs to the applier,
 * the Character above the object and that body's FeelManager. The other lookups go through these
 * refs on each call, so a changed preset, weapon or pose counts from the next tick. They answer
 * null when a link in the chain is missing, and callers have to check.
 */
#include "game/combat/motion/Motion.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/MovementBehaviour.h"
#include "game/combat/motion/FeelManager.h"
#include "game/combat/motion/MotionApplier.h"
#include "game/combat/weapons/InventoryBehaviour.h"

namespace kestrel {

using namespace engine;

void Motion::Awake() {
    motionApplier.Reset(GetComponent<MotionApplier>());
    // Without an applier on the object the motion subscribes to none, and no applier ticks it.
    if (MotionApplier* applier = motionApplier.Get()) applier->Subscribe(this);
    character.Reset(GetGameObject()->GetComponentInParent<Character>(true));
    if (Character* c = character.Get()) feelManager.Reset(c->GetComponent<FeelManager>());
}

const Feel* Motion::CurrentFeel() const {
    const FeelManager* manager = feelManager.Get();
    return manager && manager->preset ? &manager->preset->For(motionType) : nullptr;
}

const FeelState* Motion::CurrentState() const {
    const Feel* feel = CurrentFeel();
    const Animator* arms = ArmsAnimator();
    // Both are needed: the feel holds the states, the arms' animator holds the flags that choose
    // one.
    if (!feel || !arms) return nullptr;
    if (arms->GetBool("Running")) return &feel->running;
    if (arms->GetBool("Aim")) return &feel->aiming;
    if (arms->GetBool("Crouching")) return &feel->crouching;
    return &feel->standing;
}

WeaponBehaviour* Motion::EquippedWeapon() const {
    const Character* c = character.Get();
    InventoryBehaviour* inventory = c ? c->GetInventory() : nullptr;
    return inventory ? inventory->GetEquipped() : nullptr;
}

Animator* Motion::ArmsAnimator() const {
    const Character* c = character.Get();
    return c ? c->characterAnimator.Get() : nullptr;
}

MovementBehaviour* Motion::BodyMovement() const {
    const Character* c = character.Get();
    return c ? c->GetMovement() : nullptr;
}

void Motion::StepSprings(const Vector3& locationTarget, const Vector3& rotationTarget) {
    // Evaluate reads the targets and the settings, so a caller changes the settings before this
    // call for them to count in the same frame.
    springLocation.end = locationTarget;
    springRotation.end = rotationTarget;
    float dt = Time::deltaTime();
    springLocation.Evaluate(dt);
    springRotation.Evaluate(dt);
}

}  // namespace kestrel
