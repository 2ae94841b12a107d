/*
 * Tests how map solids get their look: corner shading, the surface mesh with hidden parts left
 * out, the choice of pattern and the pattern textures. The occlusion and mesh tests share one
 * small map, and the mesh takes its shading from a MapOcclusion built from that same map. The
 * pattern and texture tests need no map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "content/gen/textures/SurfaceTextures.h"
#include "engine/core/Texture.h"
#include "engine/render/mesh/Mesh.h"
#include "game/world/surfaces/MapOcclusion.h"
#include "game/world/surfaces/SolidSurfaceMesh.h"
#include "game/world/surfaces/SurfaceLook.h"

namespace kestrel::world {
namespace {

using content::SurfacePattern;

// A 20 m floor with a 4 m crate in its middle.
MapDefinition CrateOnFloor() {
    // The floor's top is at y = 0 (centre -0.5 plus half of 1) and the crate stands on it,
    // covering -2 to 2 in x and z. The floor must stay first, as the mesh test asks for solid 0.
    MapDefinition map;
    Solid floor;
    floor.center = {0, -0.5f, 0};
    floor.size = {20, 1, 20};
    Solid crate;
    crate.center = {0, 1, 0};
    crate.size = {4, 2, 4};
    map.geometry = {floor, crate};
    return map;
}

TEST(MapOcclusion, DarkensWhereABoxMeetsTheFloorAndNotInTheOpen) {
    MapDefinition map = CrateOnFloor();
    MapOcclusion occlusion(map);
    // This point is 5 cm from the crate's side at x = 2; the open one is 6 m past the crate on
    // both axes.
    float foot = occlusion.At({2.05f, 0, 0}, {0, 1, 0});
    float open = occlusion.At({8, 0, 8}, {0, 1, 0});
    EXPECT_FLOAT_EQ(open, 1.f);
    EXPECT_LT(foot, 0.85f);
    EXPECT_GE(foot, MapOcclusion::kFloor);
}

TEST(SolidSurfaceMesh, LeavesOutTheFloorUnderTheCrateAndShadesItsFoot) {
    MapDefinition map = CrateOnFloor();
    MapOcclusion occlusion(map);
    auto mesh = SolidSurfaceMesh(map, 0, occlusion);
    const auto& v = mesh->Vertices();
    const auto& t = mesh->Triangles();
    ASSERT_FALSE(t.empty());
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.f;
        // Only the floor's top face lies at y = 0. The 1.99 bound, just short of the crate's edge
        // at 2, leaves triangles that touch the edge out of the check.
        bool top = std::fabs(centre.y) < 1e-4f;
        EXPECT_FALSE(top && std::fabs(centre.x) < 1.99f && std::fabs(centre.z) < 1.99f)
            << "a floor triangle under the crate at " << centre.x << ", " << centre.z;
    }
    float darkest = 1;
    for (size_t i = 0; i < v.size(); ++i)
        if (std::fabs(v[i].y) < 1e-4f) darkest = std::min(darkest, mesh->Colors()[i].r);
    EXPECT_LT(darkest, 0.85f) << "the floor around the crate's foot is shaded";
    // The open floor is joined into large pieces: far fewer triangles than metre cells.
    EXPECT_LT(t.size() / 3, size_t(2 * 10 * 10));
}

TEST(SurfaceLook, ReadsThePatternFromTagColourAndShape) {
    // Several rows share the Concrete tag, so colour and size must decide: nearly the same sandy
    // tone is Plaster on a 10 x 5 x 8 block but Sand on a 60 x 1 x 60 slab.
    struct Case {
        Surface surface;
        Color color;
        Vector3 size;
        SurfacePattern expected;
    } cases[] = {
        {Surface::Metal, {0.5f, 0.5f, 0.5f}, {3, 3, 3}, SurfacePattern::Metal},
        {Surface::Dirt, {0.5f, 0.4f, 0.3f}, {30, 1, 30}, SurfacePattern::Sand},
        {Surface::Concrete, {0.7f, 0.35f, 0.3f}, {10, 5, 1}, SurfacePattern::Brick},
        {Surface::Concrete, {0.85f, 0.75f, 0.55f}, {10, 5, 8}, SurfacePattern::Plaster},
        {Surface::Concrete, {0.88f, 0.78f, 0.6f}, {60, 1, 60}, SurfacePattern::Sand},
        {Surface::Concrete, {0.9f, 0.9f, 0.9f}, {60, 1, 60}, SurfacePattern::Tiles},
        {Surface::Concrete, {0.4f, 0.4f, 0.42f}, {60, 1, 60}, SurfacePattern::Concrete},
        {Surface::Concrete, {0.55f, 0.4f, 0.25f}, {1, 1, 1}, SurfacePattern::Wood},
    };
    for (const Case& c : cases) {
        Solid s;
        s.surface = c.surface;
        s.color = c.color;
        s.size = c.size;
        EXPECT_EQ(PatternOf(s), c.expected) << ToString(c.expected);
    }
}

// Averages the first of the four channels over columns x0 up to but not including x1, scaled to
// 0..1. With a width of 4, the pixel at x 2, y 1 starts at byte (4 + 2) * 4 = 24. An empty column
// range would divide by zero.
double Mean(const engine::Texture& t, int x0, int x1) {
    double sum = 0;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = x0; x < x1; ++x) sum += t.Pixels()[size_t(y * t.Width() + x) * 4];
    return sum / (double(t.Height()) * (x1 - x0) * 255.0);
}

TEST(SurfaceTextures, EachPatternKeepsTheTintTilesAndDiffersFromTheOthers) {
    std::vector<std::shared_ptr<engine::Texture>> made;
    for (SurfacePattern p : content::kSurfacePatterns) {
        auto t = content::SurfaceTextures::Make(p);
        int n = t->Width();
        // The mean brightness has to lie between 0.75 and 0.95.
        EXPECT_NEAR(Mean(*t, 0, n), 0.85, 0.1) << ToString(p) << ": the map's colour would shift";
        EXPECT_TRUE(t->mipmaps) << ToString(p);
        EXPECT_EQ(t->wrap, engine::TextureWrap::Repeat) << ToString(p);
        // Comparing with the earlier textures only is enough to cover each pair once.
        for (const auto& other : made) EXPECT_NE(other->Pixels(), t->Pixels()) << ToString(p);
        made.push_back(t);
    }
}

}  // namespace
}  // namespace kestrel::world
