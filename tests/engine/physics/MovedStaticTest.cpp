#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

namespace kestrel::test {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

class MovedStaticTest : public PhysicsScene {};

// The step leaves static bodies to SyncTransforms; one that game code moves, after it has sat
// still long enough to settle in the broadphase, must be met where it is now.
TEST_F(MovedStaticTest, StaticColliderMovedByGameCodeIsMetWhereItNowIs) {
    auto* floor = Box({0, -0.5f, 0}, {6, 1, 6});
    StepSeconds(0.5f);
    floor->GetTransform()->SetPosition({0, -5.5f, 20});

    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 20)) << "the old place is empty";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 20}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.point.y, -5, 1e-3f);

    auto* ball = Ball({0, -2, 20});
    StepSeconds(2);
    EXPECT_NEAR(ball->GetTransform()->Position().y, -4.75f, 0.05f) << "rests on the moved floor";
}

}  // namespace
}  // namespace kestrel::test
