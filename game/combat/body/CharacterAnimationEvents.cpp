/*
 * Turns named animation events into calls on the body that carries this object. Awake and
 * OnAnimationEvent both go through Body(), which keeps the parent it found and searches again once
 * that reference is empty.
 */
#include "game/combat/body/CharacterAnimationEvents.h"

#include "engine/core/GameObject.h"
#include "game/combat/body/CharacterBehaviour.h"

namespace kestrel {

// An early lookup only; a miss here is made good later, since each event calls Body() again.
void CharacterAnimationEvents::Awake() { Body(); }

CharacterBehaviour* CharacterAnimationEvents::Body() {
    // A weapon may change hands (drops), so the body is looked up again when it is gone.
    if (!body) body.Reset(GetGameObject()->GetComponentInParent<CharacterBehaviour>(true));
    return body.Get();
}

// False means a body was found but the name matched nothing; without a body even an unknown name
// returns true.
bool CharacterAnimationEvents::OnAnimationEvent(std::string_view function, int argument) {
    CharacterBehaviour* c = Body();
    if (!c) return true;  // a weapon without a carrier has nobody to tell
    // Names must match exactly, case included.
    if (function == "EjectCasing") c->EjectCasing();
    else if (function == "FillAmmunition") c->FillAmmunition(argument);
    else if (function == "Grenade") c->Grenade();
    else if (function == "SetActiveMagazine") c->SetActiveMagazine(argument);
    else if (function == "AnimationEndedBolt") c->AnimationEndedBolt();
    else if (function == "AnimationEndedReload") c->AnimationEndedReload();
    else if (function == "AnimationEndedGrenadeThrow") c->AnimationEndedGrenadeThrow();
    else if (function == "AnimationEndedMelee") c->AnimationEndedMelee();
    else if (function == "AnimationEndedInspect") c->AnimationEndedInspect();
    else if (function == "AnimationEndedHolster") c->AnimationEndedHolster();
    else if (function == "SetSlideBack") c->SetSlideBack(argument);
    else if (function == "SetActiveKnife") c->SetActiveKnife(argument);
    else return false;
    return true;
}

}  // namespace kestrel
