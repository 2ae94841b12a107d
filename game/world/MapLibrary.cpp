/*
 * Collects the map files of a folder, parses each one and keeps those without errors, then
 * optionally drops the ones the validator rejects. Problems from all three stages, listing,
 * parsing and validating, end up in one error list beside the surviving maps.
 */
#include "game/world/MapLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "game/world/ContentPaths.h"
#include "game/world/MapParser.h"
#include "game/world/MapValidator.h"

namespace kestrel::world {

MapLibrary MapLibrary::LoadFolder(const std::filesystem::path& mapsDir) {
    MapLibrary library;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::directory_iterator(mapsDir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // A failure while listing, even halfway, returns no maps at all instead of a partial set.
    if (ec) {
        library.errors.push_back(mapsDir.string() + ": cannot list the map folder (" + ec.message() + ")");
        return library;
    }
    // Directory order is unspecified; sorting keeps the order of maps and errors stable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        MapParseResult result = MapParser::ParseFile(file);
        // A mismatch counts as an error, so the map is dropped below. File names in a folder
        // differ, so accepted ids are unique and Find has one answer.
        if (result.map && result.map->id != file.stem().string())
            result.errors.push_back(file.string() + ": /id: \"" + result.map->id + "\" does not match the file name");
        if (!result.errors.empty()) {
            library.errors.insert(library.errors.end(), result.errors.begin(), result.errors.end());
            continue;
        }
        library.maps.push_back(std::move(*result.map));
    }
    return library;
}

void MapLibrary::LeaveOutUnplayable() {
    std::erase_if(maps, [this](const MapDefinition& map) {
        std::vector<std::string> findings = MapValidator::ValidatePlayable(map);
        for (const auto& f : findings) errors.push_back(map.id + ".json: " + f + "; the map is left out");
        return !findings.empty();
    });
}

const MapLibrary& MapLibrary::Shared() {
    static const MapLibrary shared = [] {
        MapLibrary lib = LoadFolder(ContentPaths::MapsDir());
        // Must run before the logging loop so that validator findings are logged too.
        lib.LeaveOutUnplayable();
        for (const auto& e : lib.Errors()) engine::LogError(e);
        return lib;
    }();
    return shared;
}

// The pointer refers into `maps`, so it must not be kept across LeaveOutUnplayable, which shifts
// elements. An unknown id gives null.
const MapDefinition* MapLibrary::Find(std::string_view id) const {
    auto it = std::find_if(maps.begin(), maps.end(), [&](const MapDefinition& m) { return m.id == id; });
    return it == maps.end() ? nullptr : &*it;
}

}  // namespace kestrel::world
