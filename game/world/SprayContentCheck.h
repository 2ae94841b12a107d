#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::world {

// The spray catalogue as the game reads it: every record reads and is priced by the rule, every
// record has a generated picture and every picture a record, the case and reward pools are not
// empty, and every picture is readable as a thumbnail and unlike every other. One finding each.
std::vector<std::string> CheckSprays(const std::filesystem::path& contentDir);

}  // namespace kestrel::world
