/*
 * Checks the geometry derived from boxes, ramps and stairs. The parameterized suite runs one
 * winding check over a table of solids, yaws included, and the plain test compares tops and
 * containment with heights worked out by hand. Both rely on Contains, so a fault there can show up
 * as a winding failure.
 */
#include <gtest/gtest.h>

#include "game/world/SolidGeometry.h"

namespace kestrel::world {
namespace {

}  // namespace
// GoogleTest finds this by argument-dependent lookup, which does not look inside an unnamed
// namespace, so it has to stay between the two.
void PrintTo(const Solid& s, std::ostream* os) { *os << "shape " << static_cast<int>(s.shape) << " yaw " << s.yaw; }
namespace {

class SolidShapes : public ::testing::TestWithParam<Solid> {};

// Recast, the renderer and the physics all take the same faces: each must face away from the solid.
TEST_P(SolidShapes, TrianglesFaceOutwards) {
    const Solid& s = GetParam();
    SolidGeometry g(s);
    TriangleMesh mesh = g.Triangles();
    // Without triangles the loop below would pass without checking anything.
    ASSERT_FALSE(mesh.indices.empty());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        Vector3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                c = mesh.vertices[mesh.indices[i + 2]];
        Vector3 normal = glm::normalize(glm::cross(b - a, c - a));
        Vector3 centre = (a + b + c) / 3.f;
        // A point 1 cm behind the face has to be inside the solid; with reversed winding the
        // normal flips and the point lands outside.
        EXPECT_TRUE(g.Contains(centre - normal * 0.01f)) << "triangle " << i / 3 << " faces inwards";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SolidShapes,
                         ::testing::Values(Solid{SolidShape::Box, {1, 2, 3}, {2, 1, 4}, 30},
                                           Solid{SolidShape::Ramp, {0, 1, 0}, {2, 2, 6}, 90},
                                           Solid{SolidShape::Ramp, {4, 0, -2}, {3, 1, 4}, 0},
                                           Solid{SolidShape::Stairs, {0, 1, 0}, {2, 2, 4}, 180, 4}));

TEST(SolidGeometry, TopFollowsTheSlopeOfRampsAndTheStepsOfStairs) {
    // Rising towards +X (yaw 90) from y 0 at x = -3 to y 2 at x = +3.
    Solid ramp{SolidShape::Ramp, {0, 1, 0}, {2, 2, 6}, 90};
    EXPECT_NEAR(*SolidGeometry(ramp).TopAt(-3, 0), 0, 1e-4);
    EXPECT_NEAR(*SolidGeometry(ramp).TopAt(1.5f, 0.5f), 1.5f, 1e-4);
    EXPECT_FALSE(SolidGeometry(ramp).TopAt(0, 1.5f));  // beside it
    // Four steps over 4 m of depth and 2 m of height: each is 1 m deep and 0.5 m higher than the
    // last, so z = -1.9 is on the first (0.5) and z = 1.9 on the fourth (2).
    Solid stairs{SolidShape::Stairs, {0, 1, 0}, {2, 2, 4}, 0, 4};
    EXPECT_NEAR(*SolidGeometry(stairs).TopAt(0, -1.9f), 0.5f, 1e-4);
    EXPECT_NEAR(*SolidGeometry(stairs).TopAt(0, 1.9f), 2.f, 1e-4);
    EXPECT_EQ(SolidGeometry(stairs).Boxes().size(), 4u);
    EXPECT_TRUE(SolidGeometry(stairs).Contains({0, 0.3f, 1.5f}));
    EXPECT_FALSE(SolidGeometry(stairs).Contains({0, 0.7f, -1.5f}));  // above the first step
}

}  // namespace
}  // namespace kestrel::world
