/*
 * Turns the number of shots fired into a spring target: the count is the time at which the recoil
 * curves are read. The body's aiming flag picks the curves and their multiplier, and motionType
 * picks the recoil data. Tick steps the springs whether or not the getters let their values
 * through.
 */
#include "game/combat/motion/RecoilMotion.h"

#include "engine/core/GameObject.h"
#include "game/combat/body/Character.h"
#include "game/combat/motion/FeelManager.h"
#include "game/combat/weapons/WeaponBehaviour.h"

namespace kestrel {

using namespace engine;

void RecoilMotion::Tick() {
    const Character* c = character.Get();
    WeaponBehaviour* weapon = EquippedWeapon();
    if (!c || !weapon) return;
    const ItemAnimation* item = weapon->GetComponent<ItemAnimation>();
    if (!item || !item->data) return;
    const RecoilData& recoil = item->data->Recoil(motionType);
    bool aimed = c->IsAiming();
    const ACurves& curves = aimed ? recoil.aimingState : recoil.standingState;
    float m = aimed ? recoil.aimingStateMultiplier : recoil.standingStateMultiplier;
    float shots = static_cast<float>(c->GetShotsFired());
    springLocation.settings = curves.locationSpring;
    springRotation.settings = curves.rotationSpring;
    // Two multipliers apply: a curve value of 2 with m = 0.5 and a location multiplier of 3 gives
    // a target of 3.
    StepSprings(EvaluateCurves(curves.locationCurves, shots) * m * curves.locationMultiplier,
                EvaluateCurves(curves.rotationCurves, shots) * m * curves.rotationMultiplier);
}

Vector3 RecoilMotion::GetLocation() const {
    const Character* c = character.Get();
    // The springs keep following the shots while hidden, so a reload shows them wherever they are
    // by then.
    return c && c->IsReloading() ? Motion::GetLocation() : Vector3(0.f);
}

Vector3 RecoilMotion::GetEulerAngles() const {
    const Character* c = character.Get();
    return c && c->IsReloading() ? Motion::GetEulerAngles() : Vector3(0.f);
}

}  // namespace kestrel
