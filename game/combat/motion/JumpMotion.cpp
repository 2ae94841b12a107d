/*
 * Picks a spring target from the state of the jump on each tick and hands it to StepSprings. In
 * the air, the time since the last jump selects a point on the jumping or the falling curves; on
 * the ground with the jump flag still set, the target is zero.
 */
#include "game/combat/motion/JumpMotion.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/combat/body/MovementBehaviour.h"

namespace kestrel {

using namespace engine;

void JumpMotion::Tick() {
    const FeelState* state = CurrentState();
    MovementBehaviour* movement = BodyMovement();
    if (!state || !movement) return;
    if (!movement->IsJumping()) {
        // The targets keep their last values; the springs still settle on them.
        StepSprings(springLocation.end, springRotation.end);
        return;
    }
    everJumped = true;
    if (movement->IsGrounded()) {
        StepSprings(Vector3(0.f), Vector3(0.f));
        return;
    }
    float s = Time::time() - movement->GetLastJumpTime();
    const ACurves& jumping = state->jumpingCurves;
    // The longer of the two curve sets decides the switch, so neither is cut short. With a length
    // of 0.4, s = 0.5 plays the falling curves at 0.1.
    float length = std::max(CurvesDuration(jumping.locationCurves), CurvesDuration(jumping.rotationCurves));
    const ACurves& played = s < length ? jumping : state->fallingCurves;
    float at = s < length ? s : s - length;
    springLocation.settings = played.locationSpring;
    springRotation.settings = played.rotationSpring;
    StepSprings(EvaluateCurves(played.locationCurves, at) * played.locationMultiplier,
                EvaluateCurves(played.rotationCurves, at) * played.rotationMultiplier);
}

// everJumped is not set back, so after the first jump the springs count on the ground too.
Vector3 JumpMotion::GetLocation() const { return everJumped ? Motion::GetLocation() : Vector3(0.f); }

Vector3 JumpMotion::GetEulerAngles() const { return everJumped ? Motion::GetEulerAngles() : Vector3(0.f); }

}  // namespace kestrel
