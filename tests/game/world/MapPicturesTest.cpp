/*
 * Tests the ray caster that map pictures are made with, then the pictures themselves. The ray test
 * aims at surfaces of a shipped map whose places are known. The picture tests register the
 * pictures with a resource store, load them by path as a menu would, and look at size, name and
 * variety of shades. One library read from the content folder serves all of them, so a change to
 * the shipped maps can fail these tests as well as a change to the code.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "engine/core/Texture.h"
#include "game/catalogue/MapsManager.h"
#include "game/world/MapLibrary.h"
#include "game/world/pictures/MapPictureRenderer.h"
#include "game/world/pictures/MapPictures.h"
#include "tests/game/world/MapTestFiles.h"

namespace kestrel::world {
namespace {

// Loaded on the first call and kept until the program ends, so the pointers that Find returns stay
// valid. It is const because the tests share it.
const MapLibrary& Library() {
    static const MapLibrary library = MapLibrary::LoadFolder(test::ContentDir() + "/maps");
    return library;
}

TEST(MapPictureRenderer, RaysMeetTheNearestSurfaceFromOutside) {
    const MapDefinition& map = *Library().Find("desert_2");
    MapPictureRenderer renderer(map);
    auto down = renderer.Cast({0, 10, -28}, {0, -1, 0}, 100);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 10, 1e-3);  // the sand floor
    EXPECT_NEAR(down->normal.y, 1, 1e-4);
    // Level with the ground towards the west house: its east wall at x = -6.
    auto west = renderer.Cast({0, 2, -10}, {-1, 0, 0}, 100);
    ASSERT_TRUE(west);
    EXPECT_NEAR(west->distance, 6, 1e-3);
    EXPECT_NEAR(west->normal.x, 1, 1e-4);
    EXPECT_FALSE(renderer.Cast({0, 50, 0}, {0, 1, 0}, 100));  // the sky
}

TEST(MapPictures, EveryMapAndModeHasAPictureAtItsPath) {
    engine::Resources resources;
    MapPictures::Register(resources, Library());
    std::vector<std::string> paths = {"images/menu/modes/classic", "images/menu/modes/gungame"};
    for (Map m : MapsManager::GetAllMapsToPlay()) paths.push_back(MapsManager::GetMapImagePath(m));
    for (const auto& path : paths) {
        auto picture = resources.Load<engine::Texture>(path);
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_EQ(picture->Width(), MapPictures::kWidth);
        // A real view shows many shades, not a flat fill.
        std::set<uint32_t> shades;
        // Looking at each ninth pixel both ways reads about one in 81, which is enough to count
        // shades.
        for (int y = 0; y < picture->Height(); y += 9)
            for (int x = 0; x < picture->Width(); x += 9) {
                engine::Color c = picture->GetPixel(x, y);
                // Packs each channel into 5 bits, so 0.5 becomes 15 (15.5 cut down) and 1.0
                // becomes 31. Nearly equal colours fall together, so slight noise on a flat fill
                // does not count as many shades.
                shades.insert(uint32_t(c.r * 31) << 10 | uint32_t(c.g * 31) << 5 | uint32_t(c.b * 31));
            }
        EXPECT_GT(shades.size(), 20u) << path;
    }
    EXPECT_EQ(MapPictures::Draw(Library(), "images/menu/maps/nowhere_full"), nullptr);
}

TEST(MapPictures, UnseenPicturesAreBlanksOfTheSameSizeForTheSamePaths) {
    engine::Resources resources;
    MapPictures::Register(resources, Library(), MapPictures::Seen::No);
    auto picture = resources.Load<engine::Texture>(MapsManager::GetMapImagePath(Map::Dust));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), MapPictures::kWidth);
    EXPECT_EQ(picture->Height(), MapPictures::kHeight);
    EXPECT_EQ(picture->name, "dust_full");
    // Blanks are given just for known paths, so a mistyped path still shows up when pictures are
    // not drawn.
    EXPECT_EQ(resources.Load<engine::Texture>("images/menu/maps/nowhere_full"), nullptr);
}

}  // namespace
}  // namespace kestrel::world
