#pragma once

#include <string>
#include <vector>

#include <utility>

#include "game/catalogue/MapDefinition.h"
#include "game/catalogue/TeamUniforms.h"

namespace kestrel::world {

// Whether each side's uniform stands out on the map: against every dominant floor and wall
// colour, the main colour or the rim reaches TeamUniforms::kMinContrast. One finding per colour
// that neither reaches, naming both ratios. The uniforms are the shipped ones unless given.
using SideUniforms = std::vector<std::pair<Team, TeamUniform>>;
std::vector<std::string> CheckUniformContrast(const MapDefinition& map,
                                              const SideUniforms& uniforms = {{Team::CT, TeamUniforms::kCt},
                                                                              {Team::T, TeamUniforms::kT}});

}  // namespace kestrel::world
