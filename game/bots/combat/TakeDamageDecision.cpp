/*
 * The exact opposite of NoDamageSourceFoundDecision: an id other than -1 counts.
 */
#include "game/bots/combat/TakeDamageDecision.h"

#include "game/bots/brain/StateController.h"

namespace kestrel {

bool TakeDamageDecision::Decide(StateController& controller) {
    return controller.variables.currentDamageFromActorId != -1;
}

}  // namespace kestrel
