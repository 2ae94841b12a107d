/*
 * Sums the weapon's pose offset, its action offset and the feel state's own offset into one target
 * for the springs. The first two come from the weapon's ItemAnimation and its scope and count for
 * the item alone; the feel state supplies the spring settings and an offset for both camera and
 * item.
 */
#include "game/combat/motion/OffsetMotion.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/combat/motion/FeelManager.h"
#include "game/combat/weapons/Scope.h"
#include "game/combat/weapons/WeaponAttachmentManager.h"
#include "game/combat/weapons/WeaponBehaviour.h"

namespace kestrel {

using namespace engine;

void OffsetMotion::Tick() {
    const FeelState* state = CurrentState();
    Animator* arms = ArmsAnimator();
    WeaponBehaviour* weapon = EquippedWeapon();
    // Leaving early skips the springs, so the applier goes on using the values of their last step.
    if (!state || !arms || !weapon) return;
    const ItemAnimation* item = weapon->GetComponent<ItemAnimation>();
    WeaponAttachmentManager* manager = weapon->GetAttachmentManager();
    Scope* scope = manager ? manager->GetEquippedScope() : nullptr;
    // A weapon without an equipped scope leaves the springs where they are, in every pose and for
    // the camera too.
    if (!item || !item->data || !scope) return;

    Vector3 location(0.f), rotation(0.f), actionLocation(0.f), actionRotation(0.f);
    if (motionType == MotionType::Item) {
        const ItemOffsets& o = item->data->offsets;
        // The flags are tested in the same order as in CurrentState, so the pose offset and the
        // feel state belong to the same pose.
        if (arms->GetBool("Running")) {
            location = o.runningLocation;
            rotation = o.runningRotation;
        } else if (arms->GetBool("Aim")) {
            location = o.aimingLocation + scope->GetOffsetAimingLocation();
            rotation = o.aimingRotation + scope->GetOffsetAimingRotation();
        } else if (arms->GetBool("Crouching")) {
            location = o.crouchingLocation;
            rotation = o.crouchingRotation;
        } else {
            location = o.standingLocation;
            rotation = o.standingRotation;
        }
        actionLocation = o.actionLocation;
        actionRotation = o.actionRotation;
    }
    // Weights the action offset: at 0.5 half of it is added to the pose, at 0 none.
    float a = arms->GetFloat("Alpha Action Offset");
    const FeelStateOffset& feel = state->offset;
    springLocation.settings = feel.springSettingsLocation;
    springRotation.settings = feel.springSettingsRotation;
    StepSprings(location + a * actionLocation + feel.offsetLocation, rotation + a * actionRotation + feel.offsetRotation);
}

}  // namespace kestrel
