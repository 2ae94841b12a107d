#pragma once

namespace kestrel {

// Registers the patrol, warm-up and bomb actions and decisions with the BrainRegistry.
void RegisterObjectiveBrainParts();

}  // namespace kestrel
