/*
 * Maps look and movement input to spring targets through the feel state's sway curves. Each input
 * axis is the time at which its curves are read; the four results are summed, once for location
 * and once for rotation, scaled by the equipped scope and passed to StepSprings. The feel state
 * and the Character are required, the weapon and its scope are optional.
 */
#include "game/combat/motion/SwayMotion.h"

#include "game/combat/body/Character.h"
#include "game/combat/weapons/Scope.h"
#include "game/combat/weapons/WeaponAttachmentManager.h"
#include "game/combat/weapons/WeaponBehaviour.h"

namespace kestrel {

using namespace engine;

namespace {

// Shortens just the vectors longer than 1: (3, 4) becomes (0.6, 0.8), while (0.3, 0) stays as it
// is. A zero vector is not normalized, which would divide by zero.
Vector2 AtMostOne(Vector2 v) { return glm::length(v) > 1 ? glm::normalize(v) : v; }

}  // namespace

void SwayMotion::Tick() {
    const FeelState* state = CurrentState();
    const Character* c = character.Get();
    if (!state || !c) return;
    Vector2 look = AtMostOne(c->GetInputLook());
    Vector2 move = AtMostOne(c->GetInputMovement());
    // Without a weapon, an attachment manager or a scope the sway keeps its full strength.
    float scale = 1;
    if (WeaponBehaviour* weapon = EquippedWeapon())
        if (WeaponAttachmentManager* manager = weapon->GetAttachmentManager())
            if (Scope* scope = manager->GetEquippedScope()) scale = scope->GetSwayMultiplier();

    const SwayData& sway = state->swayData;
    // The scale covers the whole sum, so a sway multiplier of 0.5 halves the sway from looking and
    // from moving alike.
    Vector3 location = (EvaluateCurves(sway.look.horizontal.locationCurves, look.x) * sway.look.horizontal.locationMultiplier +
                        EvaluateCurves(sway.movement.horizontal.locationCurves, move.x) * sway.movement.horizontal.locationMultiplier +
                        EvaluateCurves(sway.look.vertical.locationCurves, look.y) * sway.look.vertical.locationMultiplier +
                        EvaluateCurves(sway.movement.vertical.locationCurves, move.y) * sway.movement.vertical.locationMultiplier) *
                       scale;
    Vector3 rotation = (EvaluateCurves(sway.look.horizontal.rotationCurves, look.x) * sway.look.horizontal.rotationMultiplier +
                        EvaluateCurves(sway.movement.horizontal.rotationCurves, move.x) * sway.movement.horizontal.rotationMultiplier +
                        EvaluateCurves(sway.look.vertical.rotationCurves, look.y) * sway.look.vertical.rotationMultiplier +
                        EvaluateCurves(sway.movement.vertical.rotationCurves, move.y) * sway.movement.vertical.rotationMultiplier) *
                       scale;
    // Both springs share one set of settings, taken again on each tick because the state changes
    // with the pose.
    springLocation.settings = sway.springSettings;
    springRotation.settings = sway.springSettings;
    StepSprings(location, rotation);
}

}  // namespace kestrel
