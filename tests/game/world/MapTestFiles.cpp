/*
 * Supplies the map texts that the map tests start from, and edits them. An edit parses the text,
 * changes one place given by a JSON pointer and writes it out again, so the code under test still
 * gets plain text and edits can be chained. It also finds the content folder for tests that read
 * shipped maps.
 */
#include "tests/game/world/MapTestFiles.h"

#include <cstdlib>

#include "engine/store/Json.h"
#include "game/world/ContentPaths.h"

namespace kestrel::test {

// Other tests count on these numbers: two spawn points, five patrol points with two look spots
// each, two sites and one ladder. Changing a count or a position here means changing their
// expectations. The text is a raw string, so it must not contain a closing parenthesis followed by
// a quote.
std::string MinimalMapText() {
    return R"({
  "version": 1, "id": "tiny", "name": "Tiny", "modes": ["Classic"], "shopRadius": 3,
  "sky": {"top": "#336699", "horizon": "#aabbcc", "ambient": "#444444"},
  "lights": [{"type": "Directional", "color": "#ffffff", "intensity": 1, "rotation": [50, 0, 0]},
             {"type": "Point", "color": "#ffcc88", "intensity": 2, "position": [0, 3, 0], "range": 8}],
  "overviewCamera": {"position": [0, 30, -20], "rotation": [60, 0, 0]},
  "geometry": [
    {"shape": "Box", "center": [0, -0.5, 0], "size": [40, 1, 40], "surface": "Dirt", "color": "#ff8000"},
    {"shape": "Ramp", "center": [5, 0.5, 5], "size": [2, 1, 4], "yaw": 90, "surface": "Metal", "color": "#808080"}],
  "spawnPoints": [
    {"team": "CT", "modes": ["Classic"], "position": [0, 0, 10]},
    {"team": "T", "modes": ["Classic", "GunGame"], "position": [0, 0, -10], "yaw": 180}],
  "waypoints": {
    "patrolPoints": [{"name": "Mid", "position": [0, 0, 0], "radius": 1, "preferredTeam": "Null",
                      "lookSpots": [[0, 1.5, 5], [5, 1.5, 0]]}],
    "bombSites": {
      "a": {"boxMin": [8, -1, 8], "boxMax": [14, 4, 14], "bomb": [11, 0, 11],
            "bombPoint": {"name": "A Bomb", "position": [11, 0, 11], "radius": 0.5, "preferredTeam": "Null",
                          "lookSpots": [[0, 1.5, 3], [3, 1.5, 0]]},
            "patrolPoints": [{"name": "A Guard", "position": [9, 0, 13], "radius": 0.5, "preferredTeam": "CT",
                              "lookSpots": [[0, 1.5, -3], [3, 1.5, 0]]}]},
      "b": {"boxMin": [-14, -1, 8], "boxMax": [-8, 4, 14], "bomb": [-11, 0, 11],
            "bombPoint": {"name": "B Bomb", "position": [-11, 0, 11], "radius": 0.5, "preferredTeam": "Null",
                          "lookSpots": [[0, 1.5, 3], [3, 1.5, 0]]},
            "patrolPoints": [{"name": "B Guard", "position": [-9, 0, 13], "radius": 0.5, "preferredTeam": "CT",
                              "lookSpots": [[0, 1.5, -3], [-3, 1.5, 0]]}]}}},
  "ladders": [{"position": [15, 0, 0], "lower": [-0.5, 0, -0.5], "upper": [0.5, 4, 0.5]}]
})";
}

std::string Patch(const std::string& text, const std::string& pointer, const std::string& jsonValue) {
    auto doc = engine::Json::parse(text);
    // The value is parsed too, so it must be JSON itself: a string needs its own quotes inside the
    // argument. An array index equal to the array's size appends an element.
    doc[engine::Json::json_pointer(pointer)] = engine::Json::parse(jsonValue);
    return doc.dump();
}

std::string MinimalMapWith(const std::string& pointer, const std::string& jsonValue) {
    return Patch(MinimalMapText(), pointer, jsonValue);
}

std::string MinimalMapWithout(const std::string& pointer) {
    auto doc = engine::Json::parse(MinimalMapText());
    engine::Json::json_pointer p(pointer);
    // Removal goes through the parent: for "/waypoints/bombSites" the object at "/waypoints" loses
    // its key "bombSites". The pointer must therefore name a key of an object, not the root.
    doc[p.parent_pointer()].erase(p.back());
    return doc.dump();
}

std::string ContentDir() {
    // The environment variable, when set, wins and names the folder above "content"; otherwise the
    // game's own lookup decides.
    if (const char* dir = std::getenv("KESTREL_SOURCE_DIR")) return std::string(dir) + "/content";
    return world::ContentPaths::ContentDir().string();
}

}  // namespace kestrel::test
