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
        float expected = (m == Map::Dust || m == Map::Inferno) ? 3.f : 5.f;
        EXPECT_FLOAT_EQ(map->shopRadius, expected) << map->id;
    }
}

TEST(ContentCheck, ListsWhatIsWrongAndCountsIt) {
    test::TempDir content;
    std::filesystem::create_directories(content / "maps");
    std::ofstream(content / "maps" / "desert_2.json") << "{}";
    std::ostringstream out;
    int problems = RunContentCheck(content.Path().string(), "", out);
    EXPECT_GT(problems, 9);  // the broken file's fields, then every missing map
    EXPECT_NE(out.str().find("desert_2.json: /version: missing"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("fury: missing or unreadable"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace kestrel::world
