#include "game/bots/combat/CombatBrainParts.h"

namespace kestrel {

void RegisterCombatBrainParts() {}

}  // namespace kestrel
