/*
 * Tests the check that team uniforms stand out against a map's main colours. A small map with one
 * floor and one wall colour feeds both DominantColours and CheckUniformContrast, which returns one
 * text per problem and an empty list when there is none.
 */
#include <gtest/gtest.h>

#include "game/catalogue/TeamUniforms.h"
#include "game/world/UniformContrast.h"
#include "game/world/surfaces/SurfaceColours.h"

namespace kestrel::world {
namespace {

MapDefinition FloorAndWall(const Color& floor, const Color& wall) {
    MapDefinition map;
    map.id = "test";
    Solid ground;
    ground.center = {0, -0.5f, 0};
    ground.size = {40, 1, 40};
    ground.color = floor;
    Solid side;
    side.center = {0, 3, 20};
    side.size = {40, 6, 1};
    side.color = wall;
    Solid crate;  // too small to count
    crate.center = {0, 0.5f, 0};
    crate.size = {1, 1, 1};
    crate.color = {1, 0, 1};
    map.geometry = {ground, side, crate};
    return map;
}

TEST(DominantColours, AreTheColoursCoveringMostOfTheFloorsAndWalls) {
    DominantColours c = DominantColours::Of(FloorAndWall({0.9f, 0.8f, 0.6f}, {0.5f, 0.3f, 0.2f}));
    // Exactly one floor colour: the crate's top is 1 square metre against 1600 for the ground.
    ASSERT_EQ(c.floors.size(), 1u);
    EXPECT_EQ(c.floors[0], Color(0.9f, 0.8f, 0.6f));
    ASSERT_FALSE(c.walls.empty());
    EXPECT_EQ(c.walls[0], Color(0.5f, 0.3f, 0.2f));
}

// The shipped uniforms stand out on any shade: dark ones, pale ones and the middle greys.
TEST(UniformContrast, TheShippedUniformsStandOutOnEveryShade) {
    for (float v : {0.f, 0.15f, 0.35f, 0.45f, 0.5f, 0.55f, 0.7f, 0.88f, 1.f}) {
        auto findings = CheckUniformContrast(FloorAndWall({v, v, v}, {v, v * 0.9f, v * 0.8f}));
        // The message is built only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(findings.empty()) << v << ": " << findings.front();
    }
}

TEST(UniformContrast, ATanUniformWithoutARimOnATanFloorIsFound) {
    TeamUniform tan = TeamUniforms::kT;
    tan.shirt = {0.62f, 0.52f, 0.34f, 1};
    // The rim is nearly the shirt's colour, so it cannot set the figure off from the floor.
    tan.rim = {0.7f, 0.6f, 0.4f, 1};
    auto findings = CheckUniformContrast(FloorAndWall({0.88f, 0.78f, 0.6f}, {0.1f, 0.1f, 0.1f}),
                                         {{Team::CT, TeamUniforms::kCt}, {Team::T, tan}});
    ASSERT_FALSE(findings.empty());
    // The hex is the shirt's colour in rounded bytes: 0.62 * 255 = 158 = 9e, 0.52 gives 85 and
    // 0.34 gives 57. No finding may name the CT uniform.
    for (const auto& f : findings) EXPECT_NE(f.find("uniform T: #9e8557"), std::string::npos) << f;
    EXPECT_NE(findings[0].find("against the floor #e0c799"), std::string::npos) << findings[0];
}

}  // namespace
}  // namespace kestrel::world
