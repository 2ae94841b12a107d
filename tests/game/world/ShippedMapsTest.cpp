/*
 * Runs the content check on the shipped folder and on spoiled ones, and compares the number of
 * problems it returns with the report it writes. The shipped content must come out with no
 * problems, while the spoiled folders must name each broken or missing file. Damage is done in
 * temporary folders, so the shipped files stay as they are. One more test pins the shop radius of
 * each playable map.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/catalogue/MapsManager.h"
#include "game/world/ContentCheck.h"
#include "game/world/MapLibrary.h"
#include "tests/game/world/MapTestFiles.h"
#include "tests/support/TempDir.h"

namespace kestrel::world {
namespace {

TEST(ShippedMaps, PassTheContentCheck) {
    // A new cache folder for this run, so nothing kept from an earlier run can affect the result.
    test::TempDir cache;
    std::ostringstream out;
    int problems = RunContentCheck(test::ContentDir(), cache.Path().string(), out);
    EXPECT_EQ(problems, 0) << out.str();
}

TEST(ShippedMaps, KeepTheFixedShopRadii) {
    MapLibrary library = MapLibrary::LoadFolder(test::ContentDir() + "/maps");
    for (Map m : MapsManager::GetAllMapsToPlay()) {
        const MapDefinition* map = library.Find(MapsManager::GetMapId(m));
        ASSERT_NE(map, nullptr) << MapsManager::GetMapId(m);
        // Two maps use a radius of 3, and any other playable map must have 5, including one added
        // later.
        float expected = (m == Map::Dust || m == Map::Inferno) ? 3.f : 5.f;
        EXPECT_FLOAT_EQ(map->shopRadius, expected) << map->id;
    }
}

TEST(ContentCheck, ListsWhatIsWrongAndCountsIt) {
    test::TempDir content;
    std::filesystem::create_directories(content / "maps");
    // An empty object is valid JSON, so the file gets past parsing and fails on its missing
    // fields. The temporary stream closes at the end of the statement, before the check reads the
    // file.
    std::ofstream(content / "maps" / "desert_2.json") << "{}";
    std::ostringstream out;
    int problems = RunContentCheck(content.Path().string(), "", out);
    EXPECT_GT(problems, 9);  // the broken file's fields, then every missing map
    EXPECT_NE(out.str().find("desert_2.json: /version: missing"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("fury: missing or unreadable"), std::string::npos) << out.str();
}

// A copy of the shipped content with some weapon records broken: the check names each file and
// why, as the game's loader would refuse it.
TEST(ContentCheck, ReadsEveryWeaponRecordAsTheGameDoes) {
    test::TempDir content;
    // The whole content is copied so that the four weapon records changed below are the only
    // problems.
    std::filesystem::copy(test::ContentDir(), content.Path(), std::filesystem::copy_options::recursive);
    const auto info = content / "weapons" / "info";
    struct Case {
        const char* id;
        std::string text;
        // Part of the expected report. The first text has 7 characters, so the parser fails at
        // column 8, where the input ends. 1e400 is valid syntax but beyond the range of a double.
        // The third text is balanced, 101 levels deep, and is refused at its 65th opening bracket,
        // so 64 levels are accepted.
        std::string says;
    } cases[] = {
        {"pistol1", "{\"id\": ", "pistol1.json: /: not JSON (line 1, column 8: syntax error"},
        {"rifle1", R"({"id": "rifle1", "damage": 1e400})", "rifle1.json: /: not JSON (number overflow parsing '1e400')"},
        {"smg1", "[" + std::string(100, '[') + std::string(101, ']'), "smg1.json: /: not JSON (line 1, column 65"},
    };
    for (const Case& c : cases) std::ofstream(info / (std::string(c.id) + ".json"), std::ios::trunc) << c.text;
    std::filesystem::remove(info / "sniper1.json");
    test::TempDir cache;
    std::ostringstream out;
    int problems = RunContentCheck(content.Path().string(), cache.Path().string(), out);
    // Three broken records and one removed file, each counted once: 3 + 1 = 4.
    EXPECT_EQ(problems, 4) << out.str();
    for (const Case& c : cases) EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("sniper1.json"), std::string::npos) << out.str();
    // The line that reports success must be absent as soon as one record fails.
    EXPECT_EQ(out.str().find("weapon records: ok"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace kestrel::world
