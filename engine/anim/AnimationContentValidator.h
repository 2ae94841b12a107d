#pragma once

#include <string>
#include <vector>

namespace kestrel::engine {

// Loads every controller and clip under `folder` (content/anim) and checks what the game relies
// on: files load; clips move only rig paths and raise only known events; no event sits after
// the exit time of its state (it would never fire); the arms controllers carry the layers,
// states, parameters and ending events of the character with their timelines; every
// third-person controller has an aim pose for every arms controller. Appends one line per fault.
bool ValidateAnimationContent(const std::string& folder, std::vector<std::string>& errors);

}  // namespace kestrel::engine
