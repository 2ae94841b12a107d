/*
 * Answers false for every brain, so its transitions take their false state.
 */
#include "game/bots/combat/EndBurstDecision.h"

namespace kestrel {

bool EndBurstDecision::Decide(StateController&) { return false; }

}  // namespace kestrel
