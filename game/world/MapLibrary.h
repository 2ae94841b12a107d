#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// Every map file of a folder. A broken file is left out with its errors; the others still load.
class MapLibrary {
public:
    static MapLibrary LoadFolder(const std::filesystem::path& mapsDir);
    // The game's own maps (ContentPaths::MapsDir()), loaded on first use, each one the validator
    // accepts (MapValidator::ValidatePlayable); the others are left out and every error is logged
    // once.
    static const MapLibrary& Shared();

    // Leaves out every map the validator rejects, its findings kept as errors ("<id>.json: ...").
    void LeaveOutUnplayable();

    const MapDefinition* Find(std::string_view id) const;
    const std::vector<MapDefinition>& Maps() const { return maps; }
    const std::vector<std::string>& Errors() const { return errors; }

private:
    std::vector<MapDefinition> maps;
    std::vector<std::string> errors;
};

}  // namespace kestrel::world
