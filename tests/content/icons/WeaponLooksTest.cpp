/*
 * Compares the built-in table of weapon looks with the JSON weapon records in the source tree and
 * with the catalogue's list of ids. A record edited without its look, or the reverse, fails here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/gen/icons/weapons/WeaponLooks.h"
#include "game/catalogue/WeaponIds.h"

namespace kestrel::test {
namespace {

// The pictures are drawn from these looks, so they must say what the weapon records say.
TEST(WeaponLooks, MatchTheWeaponRecords) {
    const std::filesystem::path folder = std::filesystem::path(KESTREL_SOURCE_DIR) / "content/weapons/info";
    for (const std::string& id : WeaponIds::ids) {
        // Adds the id to each failure message inside the loop.
        SCOPED_TRACE(id);
        const content::WeaponLook* look = content::WeaponLooks::Find(id);
        // Asserts rather than expects, because the pointer is dereferenced below.
        ASSERT_NE(look, nullptr);
        std::ifstream file(folder / (id + ".json"));
        ASSERT_TRUE(file) << (folder / (id + ".json"));
        nlohmann::json weapon = nlohmann::json::parse(file)["weapon"];
        EXPECT_EQ(look->family, weapon["model"].get<std::string>());
        EXPECT_EQ(look->sniperScope, weapon["scope"]["sniper"].get<bool>());
        const auto& colors = weapon["detailColors"];
        // Must hold before the loop, which indexes both lists by the same i.
        ASSERT_EQ(look->detailColors.size(), colors.size());
        for (size_t i = 0; i < colors.size(); ++i) {
            EXPECT_NEAR(look->detailColors[i].r, colors[i][0].get<float>(), 1e-3f) << i;
            EXPECT_NEAR(look->detailColors[i].g, colors[i][1].get<float>(), 1e-3f) << i;
            EXPECT_NEAR(look->detailColors[i].b, colors[i][2].get<float>(), 1e-3f) << i;
        }
    }
}

TEST(WeaponLooks, CoverExactlyTheCatalogueInOrder) {
    std::vector<std::string> ids;
    for (const auto& look : content::WeaponLooks::All()) ids.push_back(look.id);
    // Comparing whole vectors catches a missing, extra or misplaced look at once.
    EXPECT_EQ(ids, WeaponIds::ids);
    EXPECT_EQ(content::WeaponLooks::Find("grenade"), nullptr);
}

}  // namespace
}  // namespace kestrel::test
