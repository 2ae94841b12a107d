#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// The map, or every reason the file cannot be read, each as "<file>: <path>: <reason>".
struct MapParseResult {
    std::optional<MapDefinition> map;
    std::vector<std::string> errors;
};

// Reads the map format (versioned JSON). Strict: unknown keys, wrong types and unknown names are
// errors, so a typo in a hand-written file is caught rather than silently defaulted.
class MapParser {
public:
    // `source` names the text in errors (the file path).
    static MapParseResult ParseText(std::string_view text, const std::string& source);
    static MapParseResult ParseFile(const std::filesystem::path& file);
};

}  // namespace kestrel::world
