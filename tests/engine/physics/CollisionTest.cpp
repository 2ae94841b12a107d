/*
 * Checks which collision events reach game components and which pairs are kept from colliding. A
 * recording component is put on one or both objects, the scene runs for a while, and the recorded
 * entries are compared. The ignore rules are tested by pair and by layer, the pair rule being set
 * before the first step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/ICollisionEnterHandler.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace kestrel::test {
namespace {

using engine::Vector3;

// Holds plain values taken during the callback, so a test can read them later without the
// collision object.
struct Recorded {
    std::string otherTag;
    std::string otherName;
    Vector3 normal;
    bool otherHasBody;
};

class CollisionRecorder : public engine::Component, public engine::ICollisionEnterHandler {
public:
    void OnCollisionEnter(const engine::Collision& c) override {
        seen.push_back(
            {c.gameObject->Tag(), c.gameObject->Name(), c.GetContact(0).normal, c.rigidbody != nullptr});
    }
    std::vector<Recorded> seen;
};

class CollisionTest : public PhysicsScene {};

TEST_F(CollisionTest, EnterReachesBothSidesOnceWithTagAndNormal) {
    auto* floor = Floor();
    floor->GetGameObject()->SetTag("Concrete");
    auto* floorLog = floor->GetGameObject()->AddComponent<CollisionRecorder>();
    auto* ball = Ball({0, 2, 0});
    auto* ballLog = ball->GetGameObject()->AddComponent<CollisionRecorder>();
    StepSeconds(2);
    // The ball goes on resting on the floor for the remaining time, and that lasting contact must
    // not raise further enter events.
    ASSERT_EQ(ballLog->seen.size(), 1u);
    EXPECT_EQ(ballLog->seen[0].otherTag, "Concrete");
    EXPECT_FALSE(ballLog->seen[0].otherHasBody);
    EXPECT_NEAR(ballLog->seen[0].normal.y, 1, 0.01f);
    ASSERT_EQ(floorLog->seen.size(), 1u);
    EXPECT_EQ(floorLog->seen[0].otherName, "ball");
    EXPECT_TRUE(floorLog->seen[0].otherHasBody);
    // The normal points towards the object that receives the event: up for the ball, down for the
    // floor beneath it.
    EXPECT_NEAR(floorLog->seen[0].normal.y, -1, 0.01f);
}

class IgnoredPairTest : public CollisionTest, public ::testing::WithParamInterface<bool> {};

// A projectile spawns inside its shooter's capsule with the pair ignored before its first step.
TEST_P(IgnoredPairTest, ProjectileLeavesTheShooterAlone) {
    bool ignore = GetParam();
    auto* shooter = engine::GameObject::Create("shooter");
    auto* capsule = shooter->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    auto* wall = Box({0, 1.5f, 8}, {4, 4, 0.5f});
    wall->GetGameObject()->SetTag("Metal");

    auto* bullet = Ball({0, 1.5f, 0.1f}, 0.05f, 0.05f);
    bullet->SetUseGravity(false);
    // At 60 m/s the bullet passes through the 0.5 m wall's depth in about 8 ms, so checking only
    // its position at each step could miss the wall.
    bullet->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto* log = bullet->GetGameObject()->AddComponent<CollisionRecorder>();
    if (ignore) engine::Physics::IgnoreCollision(bullet->GetComponent<engine::Collider>(), capsule);
    bullet->SetVelocity({0, 0, 60});
    StepSeconds(0.5f);
    ASSERT_FALSE(log->seen.empty());
    // Only the first entry matters. Without the rule the bullet meets the capsule it starts in;
    // with it the first thing met is the wall 8 m away.
    EXPECT_EQ(log->seen[0].otherName, ignore ? "box" : "shooter");
}

INSTANTIATE_TEST_SUITE_P(Pairs, IgnoredPairTest, ::testing::Bool());

TEST_F(CollisionTest, IgnoredLayersPassThroughEachOther) {
    Box({0, -0.5f, 0}, {20, 1, 20}, Vector3(0.f), 10);
    auto* ball = Ball({0, 2, 0});
    ball->GetGameObject()->SetLayer(9);
    engine::Physics::IgnoreLayerCollision(9, 10);
    // Asked in the opposite order, to show that the rule holds both ways.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(10, 9));
    StepSeconds(1.5f);
    // The box's top is at y = 0, so a ball that was stopped by it would stay above that height.
    EXPECT_LT(ball->GetTransform()->Position().y, -1);
}

}  // namespace
}  // namespace kestrel::test
