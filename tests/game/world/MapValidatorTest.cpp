/*
 * Checks the map validator, the path check and the navigation cache against one shipped map. A
 * table of faults each spoils a fresh copy of that map, and the validator must answer with the
 * exact finding, numbers included. The path test adds a patrol point that cannot be reached, and
 * the cache test damages a stored file between loads. The expected texts hold coordinates of the
 * shipped map, so editing that map can mean editing them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/nav/NavMesh.h"
#include "game/world/MapLibrary.h"
#include "game/world/MapNavigation.h"
#include "game/world/MapValidator.h"
#include "tests/game/world/MapTestFiles.h"
#include "tests/support/TempDir.h"

namespace kestrel::world {
namespace {

// A sound shipped map, broken one way per case; the finding must name the fault.
struct Fault {
    // Also becomes the test's name through the generator at the end of the table, so it must be
    // unique and made of letters, digits or underscores.
    const char* what;
    std::function<void(MapDefinition&)> breakIt;
    std::string finding;  // the exact finding expected
};

// The map lives in a static library, so the reference holds until the program ends. A missing map
// throws because there is nothing to refer to, and because the fault table also calls this while
// it is being built, outside a running test.
const MapDefinition& SoundMap() {
    static const MapLibrary library = MapLibrary::LoadFolder(test::ContentDir() + "/maps");
    const MapDefinition* map = library.Find("desert_2");
    if (!map) throw std::runtime_error("desert_2 is not loadable");
    return *map;
}

// Returns a reference into the map, so writing through it edits the map itself. Adding spawn
// points can move the vector's storage and leave the reference dangling.
SpawnPointDefinition& FirstOf(MapDefinition& m, Team team) {
    for (auto& s : m.spawnPoints)
        if (s.team == team) return s;
    throw std::runtime_error("no spawn point");
}

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Fault.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

class MapValidatorFault : public ::testing::TestWithParam<Fault> {};

// The ground for the fault table: when the untouched map has no findings, whatever a case reports
// comes from its own change.
TEST(MapValidator, TheShippedBaseMapIsSound) {
    EXPECT_EQ(MapValidator::Validate(SoundMap()), std::vector<std::string>{});
}

TEST_P(MapValidatorFault, IsFound) {
    // A copy, since the sound map is shared by every case.
    MapDefinition map = SoundMap();
    GetParam().breakIt(map);
    auto findings = MapValidator::Validate(map);
    // Searches the list instead of comparing it whole, because one change may break several rules
    // at once.
    EXPECT_NE(std::find(findings.begin(), findings.end(), GetParam().finding), findings.end())
        << ::testing::PrintToString(findings);
}

// Some expected numbers come from what the shipped map already holds. It has 5 CT points for
// Classic, so taking one out of that mode leaves 4, and adding 995 copies makes 1000. Cutting the
// open patrol points to 4 still reports 10, since the two sites bring 6 more. A solid added at the
// end gets the old size of the geometry list as its index, which is why that text is put together
// from SoundMap().
INSTANTIATE_TEST_SUITE_P(
    Table, MapValidatorFault,
    ::testing::Values(
        Fault{"TooFewSpawnPoints",
              [](MapDefinition& m) { FirstOf(m, Team::CT).modes = {GameMode::GunGame}; },
              "spawnPoints: 4 CT points for Classic, needs 5"},
        // Each point is a bot: a thousand of them would take minutes to play.
        Fault{"TooManySpawnPoints",
              [](MapDefinition& m) {
                  // Copied by value, because the push_back calls below may reallocate the vector
                  // that FirstOf refers into.
                  SpawnPointDefinition extra = FirstOf(m, Team::CT);
                  for (int i = 0; i < 995; ++i) m.spawnPoints.push_back(extra);
              },
              "spawnPoints: 1000 CT points for Classic, at most 8"},
        Fault{"SpawnOutsideTheBuyZone",
              [](MapDefinition& m) { m.spawnPoints[0].position.x += 6; },
              "spawnPoints/0: 6.42 m from the T points for Classic buy zone centre, outside the shop radius 3.00 m"},
        Fault{"SpawnPointsTooClose",
              [](MapDefinition& m) { m.spawnPoints[1].position = m.spawnPoints[0].position + Vector3(1, 0, 0); },
              "spawnPoints/0: only 1.00 m from spawnPoints/1, needs 1.50 m"},
        Fault{"SpawnInTheAir", [](MapDefinition& m) { m.spawnPoints[0].position.y = 2; },
              "spawnPoints/0: no floor under (1.62, 2.00, -30.00)"},
        Fault{"SpawnBelowOutOfBounds", [](MapDefinition& m) { m.spawnPoints[0].position.y = -60; },
              "spawnPoints/0: at (1.62, -60.00, -30.00), below the out-of-bounds height -50"},
        Fault{"FloorBelowOutOfBounds", [](MapDefinition& m) { m.geometry.push_back(Solid{.center = {0, -70, 0}}); },
              "geometry/" + std::to_string(SoundMap().geometry.size()) + ": lies below the out-of-bounds height -50"},
        Fault{"StraySolid", [](MapDefinition& m) { m.geometry.push_back(Solid{.center = {500, 0, 0}}); },
              "geometry: x spans 536.75 m, outside 45.00 m to 85.00 m"},
        Fault{"SameName", [](MapDefinition& m) { m.waypoints.patrolPoints[1].name = m.waypoints.patrolPoints[0].name; },
              "waypoints: two patrol points are named \"Long South\""},
        Fault{"OneLookSpot", [](MapDefinition& m) { m.waypoints.patrolPoints[0].lookSpots.resize(1); },
              "waypoints/patrolPoints/0: 1 look spots, needs 2 to 4"},
        Fault{"GoAreaIntoAWall", [](MapDefinition& m) { m.waypoints.patrolPoints[0].radius = 8; },
              "waypoints/patrolPoints/0: the go area of radius 8.00 m reaches off the floor at (38.00, 0.00, -22.00)"},
        Fault{"TooFewPatrolPoints", [](MapDefinition& m) { m.waypoints.patrolPoints.resize(4); },
              "waypoints: 10 patrol points, needs 12"},
        Fault{"BombPointGoAreaLeavesTheBox", [](MapDefinition& m) { m.waypoints.bombSites->a.bombPoint.radius = 7; },
              "waypoints/bombSites/a/bombPoint: the go area reaches outside the site box at (22.00, 0.00, 14.00)"},
        Fault{"SiteBoxBelowHeadHeight", [](MapDefinition& m) { m.waypoints.bombSites->b.boxMax.y = 1.5f; },
              "waypoints/bombSites/b/boxMax: the site box must reach above head height (1.80 m)"},
        Fault{"SiteBoxOnTheFloor", [](MapDefinition& m) { m.waypoints.bombSites->b.boxMin.y = 0; },
              "waypoints/bombSites/b/boxMin: the site box must start below the floor at 0.00 m"},
        Fault{"BombModelOutsideItsSite", [](MapDefinition& m) { m.waypoints.bombSites->a.bomb = {0, 0, 0}; },
              "waypoints/bombSites/a/bomb: the bomb model at (0.00, 0.00, 0.00) lies outside the site box"},
        Fault{"InvertedSiteBox", [](MapDefinition& m) { std::swap(m.waypoints.bombSites->a.boxMin, m.waypoints.bombSites->a.boxMax); },
              "waypoints/bombSites/a: boxMin (35.00, 4.00, 27.00) is not below boxMax (23.00, -1.00, 15.00) on every axis"},
        Fault{"OverlappingSites", [](MapDefinition& m) { m.waypoints.bombSites->b = m.waypoints.bombSites->a; },
              "waypoints/bombSites: the boxes of A and B overlap"},
        Fault{"ClassicWithoutSites", [](MapDefinition& m) { m.waypoints.bombSites.reset(); },
              "waypoints/bombSites: a classic map needs two bomb sites"},
        Fault{"OverkillWithoutBothPreferences",
              [](MapDefinition& m) {
                  m.id = "overkill";
                  // AllPatrolPoints gives pointers to const, but the map behind them is this
                  // case's own non-const copy, so writing through the cast is allowed.
                  for (auto* p : m.waypoints.AllPatrolPoints()) const_cast<PatrolPointDefinition*>(p)->preferredTeam = Team::CT;
              },
              "waypoints: no patrol point prefers T (a bot's first point is one its own team does not prefer)"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kestrel::world

namespace kestrel::world {
namespace {

TEST(MapValidatorPaths, FindAPointNoSpawnCanWalkTo) {
    MapDefinition map = SoundMap();
    auto navMesh = MapNavigation::Load(map, "");
    ASSERT_NE(navMesh, nullptr);
    // The sound map must pass first, so that the finding below can be put down to the added point
    // alone.
    EXPECT_EQ(MapValidator::ValidatePaths(map, *navMesh), std::vector<std::string>{});
    // On the roof of the west house: walkable, but nothing leads up there.
    map.waypoints.patrolPoints.push_back({"Roof", {-16, 5, -7}, 1, Team::Null, {{1, 0, 0}, {0, 0, 1}}});
    // The mesh made before the change still fits, since a patrol point adds no geometry. The
    // starts that fail are gathered into one finding: spawnPoints/0 and 9 others, ten in all.
    EXPECT_EQ(MapValidator::ValidatePaths(map, *navMesh),
              std::vector<std::string>{"navigation: no path from spawnPoints/0 and 9 other spawn points to patrol point "
                                       "\"Roof\" at (-16.00, 5.00, -7.00)"});
}

}  // namespace
}  // namespace kestrel::world

namespace kestrel::world {
namespace {

TEST(MapNavigation, ADamagedCacheIsRebuiltNotTrusted) {
    const MapDefinition& map = SoundMap();
    test::TempDir cache;
    auto dir = cache / "navmesh";  // missing: made on first use
    auto built = MapNavigation::Load(map, dir);
    ASSERT_NE(built, nullptr);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
    // One map leaves one cache file, so files[0] is the one to damage.
    ASSERT_EQ(files.size(), 1u);
    auto size = std::filesystem::file_size(files[0]);
    {
        // Opening for both reading and writing keeps the contents, where writing alone would empty
        // the file. The inner block closes the stream, so the bytes are on file before the next
        // Load.
        std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
        // Writing in the middle keeps the file's length and its beginning as they were, so a check
        // of just those would not notice the damage.
        f.seekp(static_cast<std::streamoff>(size / 2));
        f.write("garbage!", 8);
    }
    auto rebuilt = MapNavigation::Load(map, dir);
    ASSERT_NE(rebuilt, nullptr);
    // The built mesh is the measure: the same number of polygons, and paths that still pass.
    EXPECT_EQ(rebuilt->PolygonCount(), built->PolygonCount());
    EXPECT_EQ(MapValidator::ValidatePaths(map, *rebuilt), std::vector<std::string>{});
    // A second kind of damage, a file cut short to 16 bytes. resize_file throws if the file does
    // not exist, so the cache must still be at the same path after the rebuild.
    std::filesystem::resize_file(files[0], 16);
    ASSERT_NE(MapNavigation::Load(map, dir), nullptr);
}

}  // namespace
}  // namespace kestrel::world
