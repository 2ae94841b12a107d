/*
 * Feeds map files to the parser and the library and checks both the maps and the exact error
 * texts. The broken-file table changes one spot of a small valid map per row, so each row must
 * yield a single error that gives the file, the path inside it and the reason. The library tests
 * write files into a temporary folder, load it and check which maps stay listed. Loading checks
 * the form of a file; whether a map can be played is decided by a separate call afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "game/world/MapLibrary.h"
#include "game/world/MapParser.h"
#include "tests/game/world/MapTestFiles.h"
#include "tests/support/TempDir.h"

namespace kestrel::world {
namespace {

// The label in what also becomes the test's name, so it must be unique in the table and use only
// letters and digits.
struct BrokenFile {
    const char* what;
    std::string text;
    std::string error;  // the one error expected, after "x.json: "
};

// GoogleTest finds this function by its argument type; without it a failure would print the struct
// as raw bytes.
void PrintTo(const BrokenFile& f, std::ostream* os) { *os << f.what; }

class MapParserBrokenFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(MapParserBrokenFile, ReportsFilePathAndReason) {
    MapParseResult r = MapParser::ParseText(GetParam().text, "x.json");
    // A file with an error gives no map at all, not even the parts that were read.
    EXPECT_FALSE(r.map);
    ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
    EXPECT_EQ(r.errors[0], "x.json: " + GetParam().error);
}

// The two oversized numbers fail at different stages: 1e400 does not fit a double and fails as
// JSON, while 1e300 parses but is too large for a float. In NestedTooDeep the brackets start at
// column 7, so the 64th is at column 70; with the outer object it opens level 65, one more than
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, MapParserBrokenFile,
    ::testing::Values(
        BrokenFile{"NotJson", "{\"version\": 1,\n  \"id\": }",
                   "/: not JSON (line 2, column 9: syntax error while parsing value - unexpected '}'; expected '[', "
                   "'{', or a literal)"},
        // Written in after the fixture's own parse, which could not hold the number either.
        BrokenFile{"NumberTooLarge", [] {
                       std::string text = test::MinimalMapWith("/shopRadius", "424242");
                       // 424242 is only a marker to find in the finished text; the 6 is its
                       // length.
                       return text.replace(text.find("424242"), 6, "1e400");
                   }(),
                   "/: not JSON (number overflow parsing '1e400')"},
        // Deep nesting followed by a sibling key once overflowed the stack of the ordered JSON type.
        BrokenFile{"NestedTooDeep", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"b\": 1}",
                   "/: not JSON (line 1, column 70: nested deeper than 64 levels)"},
        BrokenFile{"RootNotObject", "[1, 2]", "/: expected an object"},
        BrokenFile{"WrongVersion", test::MinimalMapWith("/version", "2"),
                   "/version: unsupported version 2 (this build reads 1)"},
        BrokenFile{"MissingField", test::MinimalMapWithout("/overviewCamera"), "/overviewCamera: missing"},
        BrokenFile{"WrongType", test::MinimalMapWith("/shopRadius", "\"far\""), "/shopRadius: expected a number"},
        BrokenFile{"UnknownKey", test::MinimalMapWith("/spawnPoints/0/tema", "\"CT\""),
                   "/spawnPoints/0/tema: unknown key"},
        BrokenFile{"UnknownSurface", test::MinimalMapWith("/geometry/0/surface", "\"Wood\""),
                   "/geometry/0/surface: expected \"Concrete\", \"Metal\" or \"Dirt\""},
        BrokenFile{"UnknownTeam", test::MinimalMapWith("/spawnPoints/0/team", "\"Null\""),
                   "/spawnPoints/0/team: expected \"CT\" or \"T\""},
        BrokenFile{"BadVector", test::MinimalMapWith("/spawnPoints/0/position", "[1, 2]"),
                   "/spawnPoints/0/position: expected [x, y, z]"},
        BrokenFile{"BadColour", test::MinimalMapWith("/geometry/0/color", "\"#12345g\""),
                   "/geometry/0/color: expected a colour \"#rrggbb\""},
        BrokenFile{"StepsOnStairsOnly", test::MinimalMapWith("/geometry/0/steps", "4"), "/geometry/0/steps: unknown key"},
        BrokenFile{"TooFewSteps",
                   test::MinimalMapWith("/geometry/0",
                                        R"({"shape": "Stairs", "center": [0, 0, 0], "size": [1, 1, 1], "steps": 1,
                                            "surface": "Metal", "color": "#ffffff"})"),
                   "/geometry/0/steps: expected at least 2 steps"},
        BrokenFile{"NegativeSize", test::MinimalMapWith("/geometry/0/size", "[1, -1, 1]"),
                   "/geometry/0/size: expected positive sizes"},
        BrokenFile{"UnknownSiteKey", test::MinimalMapWith("/waypoints/bombSites/c", "{}"),
                   "/waypoints/bombSites/c: unknown key"},
        BrokenFile{"HugeNumber", test::MinimalMapWith("/shopRadius", "1e300"), "/shopRadius: number out of range"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MapParser, ReadsEveryPartOfTheFormat) {
    MapParseResult r = MapParser::ParseText(test::MinimalMapText(), "x.json");
    // Stops here with the errors printed if the parse failed, since the next line reads through
    // the result.
    ASSERT_TRUE(r.map) << ::testing::PrintToString(r.errors);
    const MapDefinition& m = *r.map;
    EXPECT_EQ(m.id, "tiny");
    EXPECT_FLOAT_EQ(m.shopRadius, 3);
    ASSERT_EQ(m.geometry.size(), 2u);
    EXPECT_EQ(m.geometry[1].shape, SolidShape::Ramp);
    EXPECT_EQ(m.geometry[1].surface, Surface::Metal);
    EXPECT_FLOAT_EQ(m.geometry[1].yaw, 90);
    EXPECT_FLOAT_EQ(m.geometry[0].color.r, 1.f);
    ASSERT_EQ(m.spawnPoints.size(), 2u);
    EXPECT_EQ(m.spawnPoints[1].team, Team::T);
    // The bomb sites are optional in a map, so they are checked before being read.
    ASSERT_TRUE(m.waypoints.bombSites);
    EXPECT_EQ(m.waypoints.bombSites->b.bombPoint.name, "B Bomb");
    // Null is a legal value for a patrol point's preferred team, while the table above shows it
    // refused for a spawn point.
    EXPECT_EQ(m.waypoints.patrolPoints[0].preferredTeam, Team::Null);
    EXPECT_EQ(m.waypoints.patrolPoints[0].lookSpots.size(), 2u);
    ASSERT_EQ(m.ladders.size(), 1u);
    EXPECT_FLOAT_EQ(m.ladders[0].upper.y, 4);
    EXPECT_EQ(m.lights[1].type, LightType::Point);
}

TEST(MapParser, ListsEveryErrorOfAFileAtOnce) {
    std::string text = test::MinimalMapWith("/shopRadius", "-1");
    // Patches the text that already holds the bad radius, so one parse meets two unrelated faults.
    // The list is compared whole, which also fixes the order of the errors.
    text = test::Patch(text, "/spawnPoints/1/modes/0", "\"Deathmatch\"");
    MapParseResult r = MapParser::ParseText(text, "x.json");
    EXPECT_EQ(r.errors, (std::vector<std::string>{"x.json: /shopRadius: expected a positive number",
                                                  "x.json: /spawnPoints/1/modes/0: expected \"Classic\" or \"GunGame\""}));
}

// Any cut of a real map file is an error with a reason, never a crash or a half-read map.
TEST(MapParser, EveryTruncationOfARealMapIsRejected) {
    std::ifstream in(test::ContentDir() + "/maps/desert_2.json");
    // The extra parentheses keep the line from being read as the declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open would give an empty text. The limit also ensures that the loop
    // below tries at least 27 cuts.
    ASSERT_GT(text.size(), 1000u);
    ASSERT_TRUE(MapParser::ParseText(text, "desert_2.json").map);
    // The cuts stop short of the last two characters, because losing only a final line break would
    // leave a complete map. Cut 0 tries the empty text, and the step of 37 keeps the number of
    // parses down.
    for (size_t cut = 0; cut + 2 < text.size(); cut += 37) {
        MapParseResult r = MapParser::ParseText(text.substr(0, cut), "desert_2.json");
        EXPECT_FALSE(r.map) << cut;
        ASSERT_FALSE(r.errors.empty()) << cut;
        EXPECT_EQ(r.errors[0].rfind("desert_2.json: /: not JSON", 0), 0u) << r.errors[0];
    }
}

TEST(MapLibrary, ABrokenFileDoesNotStopTheOthers) {
    test::TempDir dir;
    // The stream is a temporary that closes at the end of the statement, so the files are complete
    // before the folder is loaded.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
    write("tiny.json", test::MinimalMapText());
    write("broken.json", "{ nope");
    write("other.json", test::MinimalMapText());  // id "tiny" in a file named "other"
    write("notes.txt", "not a map");
    MapLibrary lib = MapLibrary::LoadFolder(dir.Path());
    ASSERT_EQ(lib.Maps().size(), 1u);
    EXPECT_NE(lib.Find("tiny"), nullptr);
    // Two errors for four files: notes.txt is passed over without one. The checks below also rely
    // on broken.json being reported before other.json.
    ASSERT_EQ(lib.Errors().size(), 2u);
    EXPECT_NE(lib.Errors()[0].find("broken.json: /: not JSON"), std::string::npos);
    EXPECT_NE(lib.Errors()[1].find("other.json: /id: \"tiny\" does not match the file name"), std::string::npos);
}

// What the validator rejects the game does not list: a map of the catalogue without its mode, or
// with too few spawn points, is left out with its findings; the sound maps stay.
TEST(MapLibrary, TheGameLeavesOutWhatTheValidatorRejects) {
    test::TempDir dir;
    auto read = [](const std::string& id) {
        std::ifstream in(test::ContentDir() + "/maps/" + id + ".json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::ofstream(dir / "desert_2.json") << read("desert_2");
    std::string fury = read("fury");
    // Changes the first "Classic" only; 9 is its length with the quotes. If the map no longer held
    // that word, replace would throw and fail the test instead of leaving the map as it was.
    fury.replace(fury.find("\"Classic\""), 9, "\"GunGame\"");
    std::ofstream(dir / "fury.json") << fury;
    MapLibrary lib = MapLibrary::LoadFolder(dir.Path());
    // Both maps are listed at this point, so the loss of fury below comes from LeaveOutUnplayable
    // and not from the parser.
    ASSERT_EQ(lib.Maps().size(), 2u) << "both parse";
    lib.LeaveOutUnplayable();
    EXPECT_NE(lib.Find("desert_2"), nullptr);
    EXPECT_EQ(lib.Find("fury"), nullptr);
    // Its spawn points and bomb sites no longer fit the mode either.
    EXPECT_THAT(
        lib.Errors(),
        ::testing::Contains("fury.json: modes: must include the map's mode Classic; the map is left out"));
    // Each would also pass on an empty list; the check above makes sure there is at least one
    // finding.
    EXPECT_THAT(lib.Errors(), ::testing::Each(::testing::StartsWith("fury.json: ")));
}

TEST(MapLibrary, AMissingFolderIsAnErrorNotACrash) {
    // The caller gets a usable library with no maps and one error to show.
    MapLibrary lib = MapLibrary::LoadFolder("/nonexistent/maps");
    EXPECT_TRUE(lib.Maps().empty());
    EXPECT_EQ(lib.Errors().size(), 1u);
}

}  // namespace
}  // namespace kestrel::world
