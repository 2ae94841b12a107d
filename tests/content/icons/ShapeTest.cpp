/*
 * Checks signed distances of shapes at chosen points: negative inside, positive outside, in the
 * same units as the coordinates. One table runs the primitives, their combinations and their
 * transforms through Distance. The other tests pin down the angle convention and what happens to a
 * polygon without area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/gen/icons/Shape.h"

namespace kestrel::test {
namespace {

using content::Shape;
using V = engine::Vector2;

// One row of the table; the name is printed when the row fails, since the loop itself gives no
// hint which one it was.
struct Case {
    const char* name;
    Shape shape;
    V point;
    float distance;
};

TEST(Shape, DistancesOfThePrimitivesAndTheirCombinations) {
    // Half extents 10 and 5 around the origin. The corner row's point (13, 9) lies 3 and 4 beyond
    // them, hence a distance of 5.
    Shape box = Shape::Box({0, 0}, {10, 5});
    // The same triangle in both point orders; the sign inside must not depend on the winding.
    Shape triangleCw = Shape::Polygon({{0, 0}, {10, 0}, {0, 10}});
    Shape triangleCcw = Shape::Polygon({{0, 0}, {0, 10}, {10, 0}});
    // Points are picked so the distance can be worked out by hand. For "arc past its end" the
    // nearest end of the 0 to 90 degree arc is (0, -10), which is sqrt(200) from (-10, 0), less
    // the half width of 1.
    const std::vector<Case> cases = {
        {"circle inside", Shape::Circle({0, 0}, 5), {1, 0}, -4},
        {"circle outside", Shape::Circle({0, 0}, 5), {0, 8}, 3},
        {"box side", box, {13, 0}, 3},
        {"box corner", box, {13, 9}, 5},
        {"box inside", box, {8, 0}, -2},
        {"rounded corner", Shape::Box({0, 0}, {10, 5}, 5), {13, 9}, std::sqrt(8.f * 8 + 9 * 9) - 5},
        {"capsule side", Shape::Capsule({0, 0}, {10, 0}, 2), {5, 5}, 3},
        {"capsule end", Shape::Capsule({0, 0}, {10, 0}, 2), {14, 0}, 2},
        {"polygon inside", triangleCw, {2, 2}, -2},
        {"polygon either winding", triangleCcw, {2, 2}, -2},
        {"polygon outside", triangleCw, {-3, 5}, 3},
        {"arc on the band", Shape::Arc({0, 0}, 10, 0, 90, 1), {10, 0}, -1},
        {"arc past its end", Shape::Arc({0, 0}, 10, 0, 90, 1), {-10, 0}, std::sqrt(200.f) - 1},
        {"arc across the top", Shape::Arc({0, 0}, 10, 300, 420, 1), {0, -10}, -1},
        {"union", Shape::Circle({0, 0}, 2) | Shape::Circle({10, 0}, 2), {10, 0}, -2},
        {"intersection", Shape::Circle({0, 0}, 5) & Shape::Circle({6, 0}, 5), {3, 0}, -2},
        {"difference", Shape::Circle({0, 0}, 5) - Shape::Circle({0, 0}, 3), {0, 0}, 3},
        {"grown", Shape::Circle({0, 0}, 5).Grown(2), {8, 0}, 1},
        {"outline", Shape::Circle({0, 0}, 5).Outline(1), {0, 0}, 4},
        {"moved", Shape::Circle({0, 0}, 1).Moved({5, 0}), {5, 0}, -1},
        {"rotated clockwise", Shape::Capsule({0, 0}, {10, 0}, 1).Rotated(90, {0, 0}), {0, 10}, -1},
        {"scaled", Shape::Circle({0, 0}, 2).Scaled(2, {0, 0}), {6, 0}, 2},
        {"mirrored", Shape::Circle({2, 0}, 1).MirroredX(5), {8, 0}, -1},
        {"empty", Shape::Empty(), {0, 0}, 1e6f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.shape.Distance(c.point), c.distance, 1e-3f) << c.name;
}

TEST(Shape, PointsOnTheClockFace) {
    // Zero degrees is at the top and angles run clockwise, because y grows downwards.
    EXPECT_NEAR(glm::distance(Shape::OnCircle({0, 0}, 10, 0), V(0, -10)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(Shape::OnCircle({0, 0}, 10, 90), V(10, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(Shape::OnCircle({0, 0}, 10, 180), V(0, 10)), 0, 1e-4f);
}

TEST(Shape, DegeneratePolygonIsEmpty) {
    // Measured at one of its own corners: a shape treated as a line would give 0 here.
    EXPECT_GT(Shape::Polygon({{0, 0}, {1, 1}}).Distance({0, 0}), 1e3f);
}

}  // namespace
}  // namespace kestrel::test
