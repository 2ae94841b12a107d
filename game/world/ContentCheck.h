#pragma once

#include <iosfwd>
#include <string>

namespace kestrel::world {

// Proves every map of `contentDir` is playable: the file reads, the map rules hold, its scene
// builds with the marker hierarchy intact. Prints one line per problem (and "ok" per sound map)
// to `out` and returns the number of problems. Navigation meshes are cached in `cacheDir`
// (empty: none). Needs no running engine; it makes its own for each map.
int RunContentCheck(const std::string& contentDir, const std::string& cacheDir, std::ostream& out);

}  // namespace kestrel::world
