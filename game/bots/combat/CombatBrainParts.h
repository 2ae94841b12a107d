#pragma once

namespace kestrel {

// Registers the fight actions and decisions with the BrainRegistry.
void RegisterCombatBrainParts();

}  // namespace kestrel
