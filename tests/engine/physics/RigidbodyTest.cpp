/*
 * Checks how rigid bodies move under gravity, forces, torques, explosions, drag and collisions,
 * and how they change between kinematic and dynamic. A test sets up bodies, mostly with gravity
 * off so that one effect can be measured alone, advances the engine and compares velocity or
 * position with a value worked out by hand. StepOnce serves the tests that need the result of a
 * single physics step, StepSeconds those that need a stretch of motion. The expected numbers
 * assume a fixed step of 0.02 s.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

namespace kestrel::test {
namespace {

using engine::ForceMode;
using engine::Vector3;

class RigidbodyTest : public PhysicsScene {
protected:
    // One frame that holds exactly one physics step.
    void StepOnce() { engine->Step(engine->GetTime().fixedDeltaTime); }
};

TEST_F(RigidbodyTest, FallsAndComesToRestOnAFloor) {
    Floor();
    auto* ball = Ball({0, 3, 0});
    // Free fall for 0.5 s covers about 1.2 units and reaches about 4.9 units per second, so both
    // bounds below leave ample room.
    StepSeconds(0.5f);
    EXPECT_LT(ball->GetTransform()->Position().y, 2.f);
    EXPECT_LT(ball->Velocity().y, -2.f);
    StepSeconds(3);
    // The floor's top is at y 0, so the ball's centre rests one radius above it.
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.25f, 0.03f);
    EXPECT_LT(engine::math::Magnitude(ball->Velocity()), 0.05f);
}

struct ForceCase {
    ForceMode mode;
    float amount;
    float expectedSpeed;  // for a 0.5 kg body after one 0.02-s step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByTheModesRuleOnce) {
    const ForceCase& c = GetParam();
    auto* rb = Ball({0, 10, 0}, 0.1f, 0.5f);
    rb->SetUseGravity(false);
    rb->AddForce(Vector3(0, 0, c.amount), c.mode);
    StepOnce();
    // The tolerance is one percent of the expected speed, so a case with an expected speed of 0
    // would demand an exact match.
    EXPECT_NEAR(rb->Velocity().z, c.expectedSpeed, c.expectedSpeed * 0.01f);
    // Forces last one step; the body then coasts.
    StepOnce();
    EXPECT_NEAR(rb->Velocity().z, c.expectedSpeed, c.expectedSpeed * 0.01f);
}

// Force and Acceleration scale with the step, Force and Impulse divide by mass, and VelocityChange
// does neither. For 0.5 kg the speeds come to 80, 2, 4 and 3.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(
                             // A grenade's throw: force x fixed dt / mass, not a raw impulse.
                             ForceCase{ForceMode::Force, 2000, 2000 * 0.02f / 0.5f},
                             ForceCase{ForceMode::Acceleration, 100, 100 * 0.02f},
                             ForceCase{ForceMode::Impulse, 2, 2 / 0.5f},
                             ForceCase{ForceMode::VelocityChange, 3, 3}));

TEST_F(RigidbodyTest, ExplosionFallsOffWithDistanceAndLiftsWithTheUpwardModifier) {
    std::vector<engine::Rigidbody*> bodies;
    for (float d : {1.f, 3.f, 6.f}) {
        auto* rb = Ball({d, 0, 0});
        rb->SetUseGravity(false);
        // The impulse fades linearly to nothing at the radius of 5. With a mass of 1, the ball at
        // distance 1 gets 10 * 0.8 = 8, the one at 3 gets 4, and the one at 6 is out of range and
        // stays still.
        rb->AddExplosionForce(10, Vector3(0.f), 5, 0, ForceMode::Impulse);
        bodies.push_back(rb);
    }
    auto* lifted = Ball({0, 0, 2});
    lifted->SetUseGravity(false);
    // This ball is level with the blast, so any upward speed can come only from the modifier of 2,
    // and it must still be pushed outward along z.
    lifted->AddExplosionForce(10, Vector3(0.f), 5, 2, ForceMode::Impulse);
    StepOnce();
    EXPECT_NEAR(bodies[0]->Velocity().x, 10 * (1 - 1 / 5.f), 0.05f);
    EXPECT_NEAR(bodies[1]->Velocity().x, 10 * (1 - 3 / 5.f), 0.05f);
    EXPECT_EQ(bodies[2]->Velocity(), Vector3(0.f));
    EXPECT_NEAR(bodies[0]->Velocity().y, 0, 1e-4f);
    EXPECT_GT(lifted->Velocity().y, 1.f);
    EXPECT_GT(lifted->Velocity().z, 1.f);
}

TEST_F(RigidbodyTest, AccelerationTorqueIgnoresMassAndRelativeTorqueTurnsAboutTheLocalAxis) {
    auto* light = Ball({0, 5, 0}, 0.2f, 0.1f);
    auto* heavy = Ball({3, 5, 0}, 0.2f, 50.f);
    auto* turned = Ball({6, 5, 0}, 0.2f, 1.f);
    for (auto* rb : {light, heavy, turned}) rb->SetUseGravity(false);
    turned->GetTransform()->SetEulerAngles({0, 90, 0});  // local X is world -Z
    light->AddTorque({0, 5, 0}, ForceMode::Acceleration);
    heavy->AddTorque({0, 5, 0}, ForceMode::Acceleration);
    turned->AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    StepOnce();
    // Both masses must reach 5 * 0.02 = 0.1, although one is 500 times the other.
    EXPECT_NEAR(light->AngularVelocity().y, 0.1f, 0.002f);
    EXPECT_NEAR(heavy->AngularVelocity().y, 0.1f, 0.002f);
    // The torque was given about local X, so after the quarter turn the spin shows up on world z
    // with the sign reversed and none is left on x.
    EXPECT_NEAR(turned->AngularVelocity().z, -1.f, 0.01f);
    EXPECT_NEAR(turned->AngularVelocity().x, 0.f, 0.01f);
}

struct CcdCase {
    engine::CollisionDetectionMode mode;
    bool stopsAtWall;
};

class ContinuousCollisionTest : public RigidbodyTest, public ::testing::WithParamInterface<CcdCase> {};

// At 150 units per second the ball covers 3 units in a step, going from z 3 to z 6, while the wall
// spans only 4.95 to 5.05. Discrete detection looks at the end positions and misses it; continuous
// detection has to catch it in between.
TEST_P(ContinuousCollisionTest, FastSmallBodyAgainstAThinWall) {
    Box({0, 0, 5}, {4, 4, 0.1f});
    auto* rb = Ball({0, 0, 0}, 0.05f, 0.1f);
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(GetParam().mode);
    rb->SetVelocity({0, 0, 150});
    StepSeconds(0.2f);
    // Comparing two booleans lets one check serve both modes: the body must be short of the wall
    // exactly when the case says so.
    EXPECT_EQ(rb->GetTransform()->Position().z < 5, GetParam().stopsAtWall)
        << rb->GetTransform()->Position().z;
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinuousCollisionTest,
                         ::testing::Values(CcdCase{engine::CollisionDetectionMode::Continuous, true},
                                           CcdCase{engine::CollisionDetectionMode::Discrete, false}));

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndRestartsFromRestWhenReleased) {
    auto* rb = Ball({0, 5, 0});
    // The speed is set before the switch to kinematic, so the unchanged x below shows that a
    // kinematic body does not coast on it.
    rb->SetVelocity({3, 0, 0});
    rb->SetKinematic(true);
    StepSeconds(0.5f);
    EXPECT_NEAR(rb->GetTransform()->Position().y, 5, 1e-4f);
    EXPECT_NEAR(rb->GetTransform()->Position().x, 0, 1e-4f);
    rb->GetTransform()->SetPosition({0, 8, 0});
    // A step while still kinematic lets the body take up the new height before it is released.
    StepOnce();
    // Released as a ragdoll is: dynamic with its velocity zeroed.
    rb->SetKinematic(false);
    rb->SetVelocity(Vector3(0.f));
    rb->SetAngularVelocity(Vector3(0.f));
    StepOnce();
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-4f);
    // Exactly one step of gravity, about -0.196. The 3-unit jump of the transform must not turn
    // into speed.
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.02f, 0.01f);
    EXPECT_NEAR(rb->GetTransform()->Position().y, 8, 0.01f);
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeTakesOverTheObjectsCollidersAndDrags) {
    Floor();
    auto* weapon = Box({0, 2, 0}, {0.2f, 0.2f, 1.f});
    // Counted while the box has a collider but no Rigidbody. An equal count afterwards means that
    // the new component took over the existing body instead of adding a second one.
    int before = world->BodyCount();
    auto* rb = weapon->GetGameObject()->AddComponent<engine::Rigidbody>();
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    rb->SetDrag(1);
    rb->SetAngularDrag(1);
    rb->SetMass(2);
    EXPECT_EQ(world->BodyCount(), before);
    EXPECT_EQ(weapon->AttachedRigidbody(), rb);
    // Without gravity the box stays at y 2, clear of the floor, so drag alone slows it.
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 10});
    StepSeconds(1);
    // v *= (1 - drag * dt) each step: 10 * 0.98^50.
    EXPECT_NEAR(rb->Velocity().z, 10 * std::pow(0.98f, 50), 0.1f);
    rb->SetUseGravity(true);
    StepSeconds(2);
    // The box is 0.2 high, so it rests with its centre at 0.1. It drifts less than 10 units along
    // z in all, well within the floor's 30 to either side.
    EXPECT_NEAR(rb->GetTransform()->Position().y, 0.1f, 0.05f);
}

}  // namespace
}  // namespace kestrel::test
