#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/BoundsCast.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace kestrel::test {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

// Queries skip objects whose bounds start beyond the nearest hit found so far, so the order in
// which the broadphase hands objects over must never change what is met.
class NearestHitTest : public PhysicsScene, public ::testing::WithParamInterface<std::array<int, 3>> {
protected:
    // Three walls across +Z at z = 3, 3.5 and 4, created in the order of the parameter; close together,
    // so that a query pruning a little too eagerly misses the nearest.
    engine::BoxCollider* BuildWalls() {
        engine::BoxCollider* nearest = nullptr;
        for (int i : GetParam()) {
            auto* wall = Box({0, 1, 3 + 0.5f * i}, {4, 2, 0.2f});
            if (i == 0) nearest = wall;
        }
        return nearest;
    }
};

TEST_P(NearestHitTest, RaysAndSphereCastsMeetTheNearestWall) {
    auto* nearest = BuildWalls();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.collider, nearest);
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.3f, {0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.collider, nearest);
    EXPECT_NEAR(hit.distance, 2.6f, 1e-2f);
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 5).size(), 3u) << "every wall is still listed";
}

TEST_P(NearestHitTest, CharacterStopsAtTheNearestWall) {
    Floor();
    BuildWalls();
    auto* cc = Character({0, 0, 0});
    StepFrames(2);
    cc->Move({0, 0, 20});
    EXPECT_NEAR(cc->GetTransform()->Position().z, 2.9f - cc->Radius(), cc->SkinWidth() + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Orders, NearestHitTest,
                         ::testing::Values(std::array{0, 1, 2}, std::array{2, 1, 0}, std::array{1, 2, 0}));

// A post that only the side of a moving shape meets, its centre passing it by, in front of a wall.
class SideClipTest : public PhysicsScene {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        post = Box({0.4f, 1, 3}, {0.4f, 2, 0.2f});
        Box({0, 1, 9}, {8, 2, 0.2f});
    }
    engine::BoxCollider* post = nullptr;
};

TEST_F(SideClipTest, SphereCastMeetsThePost) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.3f, {0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.collider, post);
}

TEST_F(SideClipTest, CharacterIsTurnedAsideByThePost) {
    Floor();
    auto* cc = Character({0, 0, 0});
    StepFrames(2);
    cc->Move({0, 0, 4});
    EXPECT_TRUE(cc->LastCollisionFlags() & engine::kCollisionSides);
    EXPECT_LT(cc->GetTransform()->Position().x, -0.01f);
}

struct Segment {
    btVector3 from, to;
    float entry;  // infinity when it misses
};

class BoundsEntryTest : public ::testing::TestWithParam<Segment> {};

// Against the box from (0, 0, 0) to (1, 1, 1).
TEST_P(BoundsEntryTest, FractionWhereTheSegmentEntersTheBox) {
    const Segment& s = GetParam();
    float entry = engine::bounds::EntryFraction(s.from, s.to, btVector3(0, 0, 0), btVector3(1, 1, 1));
    if (std::isinf(s.entry))
        EXPECT_GT(entry, 1);
    else
        EXPECT_NEAR(entry, s.entry, 1e-6f);
}

constexpr float kMiss = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Segments, BoundsEntryTest,
    ::testing::Values(Segment{{-1, 0.5f, 0.5f}, {3, 0.5f, 0.5f}, 0.25f},   // crosses along X
                      Segment{{0.5f, 0.5f, 0.5f}, {5, 5, 5}, 0},           // starts inside
                      Segment{{0.5f, 3, -1}, {0.5f, 3, 2}, kMiss},         // parallel, above the box
                      Segment{{-3, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}, kMiss},  // ends before it
                      Segment{{-1, -1, 0.5f}, {2, 2, 0.5f}, 1.f / 3},      // enters at an edge
                      Segment{{-1, 3.5f, 0.5f}, {2, 0.5f, 0.5f}, kMiss}    // passes by a corner
                      ));

}  // namespace
}  // namespace kestrel::test
