#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/physics/PhysicsScene.h"

namespace kestrel::test {
namespace {

using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Transform;
using engine::Vector3;

// The step leaves static bodies to SyncTransforms, which skips the ones whose Transform kept its
// pose; one that game code moves, after it has sat still long enough to settle in the broadphase,
// must be met where it is now by the next query and the next step.
struct StaticMove {
    const char* name;
    // Moves the floor (a 6 x 1 x 6 box whose top is at y = 0 under `holder`) so that its top
    // centre ends at (0, -5, 20).
    std::function<void(Transform& floor, Transform& holder)> move;
    friend void PrintTo(const StaticMove& m, std::ostream* os) { *os << m.name; }
};

class MovedStaticTest : public PhysicsScene, public ::testing::WithParamInterface<StaticMove> {};

TEST_P(MovedStaticTest, IsMetWhereItNowIs) {
    auto* holder = GameObject::Create("holder");
    auto* floor = Box({0, -0.5f, 0}, {6, 1, 6});
    floor->GetTransform()->SetParent(holder->GetTransform());
    StepSeconds(0.5f);
    GetParam().move(*floor->GetTransform(), *holder->GetTransform());

    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 20)) << "the old place is empty";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 20}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.point.y, -5, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);

    auto* ball = Ball({0, -2, 20});
    StepSeconds(2);
    EXPECT_NEAR(ball->GetTransform()->Position().y, -4.75f, 0.05f) << "rests on the moved floor";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedStaticTest,
    ::testing::Values(StaticMove{"Itself",
                                 [](Transform& floor, Transform&) {
                                     floor.SetPosition({0, -5.5f, 20});
                                 }},
                      StaticMove{"ByItsParent",
                                 [](Transform&, Transform& holder) {
                                     holder.SetPosition({0, -5, 20});
                                 }},
                      // Half a turn about X lays the box's top face down, so it lands 1 m below the pivot.
                      StaticMove{
                          "ByItsParentTurning",
                          [](Transform&, Transform& holder) {
                              holder.SetPositionAndRotation({0, -6, 20}, engine::math::Euler({180, 0, 0}));
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrel::test
