#pragma once

#include <string>
#include <vector>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// Whether each side's uniform stands out on the map: against every dominant floor and wall
// colour, the main colour or the rim reaches TeamUniforms::kMinContrast. One finding per colour
// that neither reaches, naming both ratios.
std::vector<std::string> CheckUniformContrast(const MapDefinition& map);

}  // namespace kestrel::world
