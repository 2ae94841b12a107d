/*
 * Reads -1 as nobody, the value CheckDamageSourceAction writes back after its delay.
 */
#include "game/bots/combat/NoDamageSourceFoundDecision.h"

#include "game/bots/brain/StateController.h"

namespace kestrel {

bool NoDamageSourceFoundDecision::Decide(StateController& controller) {
    return controller.variables.currentDamageFromActorId == -1;
}

}  // namespace kestrel
