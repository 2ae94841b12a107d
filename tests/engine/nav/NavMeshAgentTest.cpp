/*
 * Places navigation agents on a shared test level and checks how they snap to the mesh, plan,
 * walk, turn, avoid each other and leave. The mesh is built once per suite and handed to a freshly
 * installed navigation service before each test. A test then creates agents through one helper,
 * gives them goals and advances the engine by frames or seconds, because planning and movement
 * happen only while it steps. Results are read back from the agent's path, velocity and transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationService.h"
#include "tests/engine/nav/TestLevel.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using engine::NavMeshAgent;
using engine::Vector3;

class NavMeshAgentTest : public EngineTest {
protected:
    // Built once per suite; the static pointer keeps the mesh alive even after a test makes the
    // service drop it. Suites of derived fixtures run this again and get their own build.
    static void SetUpTestSuite() { mesh = engine::NavMeshBuilder().Build(TestLevel()); }
    static void TearDownTestSuite() { mesh.reset(); }

    // The base SetUp must come first, since Install dereferences the engine it is given. A null
    // mesh ends SetUp with a fatal failure, and the test body is then skipped.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(mesh);
        nav = &engine::NavigationService::Install(*engine);
        nav->SetNavMesh(mesh);
    }

    // The position is set before the component is added, so the agent starts out at `at` and not
    // at the origin. Tests that need another angular speed override the 360 afterwards.
    NavMeshAgent* Agent(const Vector3& at, float speed = 4.5f) {
        auto* go = engine::GameObject::Create("bot");
        go->GetTransform()->SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(speed);
        agent->SetAngularSpeed(360);
        agent->SetRadius(0.4f);
        agent->SetHeight(1.8f);
        return agent;
    }

    static inline std::shared_ptr<engine::NavMesh> mesh;
    engine::NavigationService* nav = nullptr;
};

TEST_F(NavMeshAgentTest, SnapsOntoTheMeshWhenPlaced) {
    auto* agent = Agent({5, 1.2f, -5});
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(agent->GetTransform()->Position().y, 0, 0.15f);
}

TEST_F(NavMeshAgentTest, OffTheMeshItLogsOnceAndRefusesDestinations) {
    // Capturing starts before the agent exists, so the message from its placement is counted.
    engine::LogCapture log;
    auto* agent = Agent({100, 0, 100});
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(agent->SetDestination({0, 0, 8}));
    StepFrames(3);
    EXPECT_EQ(agent->GetTransform()->Position(), Vector3(100, 0, 100));
}

TEST_F(NavMeshAgentTest, PathIsPendingUntilTheNextFrameAndThenStartsAtTheAgent) {
    // The straight line to the goal runs through the 4 x 4 m block at the origin, so a complete
    // path needs at least one corner between its ends, hence the 3 below.
    auto* agent = Agent({0.5f, 0, -8});
    StepFrames(1);
    ASSERT_TRUE(agent->SetDestination({-0.5f, 0, 8}));
    EXPECT_TRUE(agent->PathPending());
    StepFrames(1);
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), engine::NavMeshPathStatus::PathComplete);
    const auto& corners = agent->Path().corners;
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(engine::math::Distance(corners.front(), agent->GetTransform()->Position()), 1e-3f);
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += engine::math::Distance(corners[i - 1], corners[i]);
    EXPECT_NEAR(agent->RemainingDistance(), sum, 1e-3f);
    // The straight distance alone is sqrt(1 + 16 * 16), about 16.03 m, so 15 leaves a metre for
    // what the agent walks in its first frame.
    EXPECT_GT(agent->RemainingDistance(), 15.f);
}

TEST_F(NavMeshAgentTest, WalksToItsDestinationAndStopsWithinStoppingDistance) {
    auto* agent = Agent({0.5f, 0, -8});
    agent->SetStoppingDistance(1);
    agent->SetDestination({12, 2, 12});  // around the block and up the ramp
    float fastest = 0;
    for (int i = 0; i < 60 * 15; ++i) {
        // Stepping one frame at a time lets the peak speed be sampled; after arrival only the
        // final, near-zero velocity is left to read.
        StepFrames(1);
        fastest = std::max(fastest, engine::math::Magnitude(agent->Velocity()));
    }
    EXPECT_LE(engine::math::Distance(agent->GetTransform()->Position(), {12, 2, 12}), 1.2f);
    EXPECT_LE(agent->RemainingDistance(), 1.01f);
    // Checks both ways: the agent got up to its 4.5 m/s and did not exceed it by more than 0.3.
    EXPECT_NEAR(fastest, 4.5f, 0.3f);
    EXPECT_LT(engine::math::Magnitude(agent->Velocity()), 0.2f);
}

TEST_F(NavMeshAgentTest, EachWalkingAgentKeepsItsOwnPathFromItsPositionToItsGoal) {
    // The two lanes at z = -10 and z = 10 pass well clear of the block and lie 20 m apart, so each
    // path is a plain 16 m run.
    auto* a = Agent({-8, 0, -10});
    auto* b = Agent({-8, 0, 10});
    a->SetDestination({8, 0, -10});
    b->SetDestination({8, 0, 10});
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        for (auto [agent, goal] : {std::pair{a, Vector3(8, 0, -10)}, std::pair{b, Vector3(8, 0, 10)}}) {
            const auto& corners = agent->Path().corners;
            // Fatal on purpose: front() and back() below are undefined on an empty list.
            ASSERT_GE(corners.size(), 2u);
            EXPECT_LT(engine::math::Distance(corners.front(), agent->GetTransform()->Position()), 1e-3f);
            EXPECT_LT(engine::math::Distance(corners.back(), goal), 0.2f);
        }
    }
    // More than 3 of the 16 m must be behind the agent after 60 frames, which shows the path
    // shrinks as it walks.
    EXPECT_LT(a->RemainingDistance(), 16 - 3.f);
}

// The crowd has a few query filters; agents past them still plan and walk with their own mask.
TEST_F(NavMeshAgentTest, AgentsWithMoreAreaMasksThanTheCrowdHasFiltersStillArrive) {
    // Walkable (bit 0) plus a distinct pattern of unused bits.
    auto distinctMask = [](int k) { return 1 | (k << 1); };
    // Sixteen idle agents at z = 17 take the masks 3, 5, 7 up to 33 first. The walkers then use k
    // = 17 and 18, giving 35 and 37, so no mask is shared. Bit 0 is set in each one, which keeps
    // the floor walkable for all.
    for (int k = 0; k < 16; ++k) Agent({-15 + 2.f * k, 0, 17})->SetAreaMask(distinctMask(k + 1));
    std::vector<NavMeshAgent*> walkers;
    for (float x : {-10.f, 6.f}) {
        auto* agent = Agent({x, 0, -9});
        agent->SetAreaMask(distinctMask(static_cast<int>(walkers.size()) + 17));
        agent->SetDestination({x + 2, 0, -3});
        walkers.push_back(agent);
    }
    // Each walk is sqrt(2 * 2 + 6 * 6), about 6.3 m, so 4 s is ample at 4.5 m/s.
    StepSeconds(4);
    for (auto* agent : walkers) {
        EXPECT_LT(engine::math::Distance(agent->GetTransform()->Position(), agent->Destination()), 0.2f)
            << "mask " << agent->AreaMask();
        EXPECT_TRUE(agent->Arrived()) << "mask " << agent->AreaMask();
    }
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsMotionOnlyWithAnAngularSpeed) {
    auto* turning = Agent({-8, 0, -10});
    auto* fixed = Agent({-8, 0, 10});
    fixed->SetAngularSpeed(0);
    fixed->GetTransform()->SetEulerAngles({0, 45, 0});
    turning->SetDestination({8, 0, -10});
    fixed->SetDestination({8, 0, 10});
    // At 4.5 m/s this covers less than 7 of the 16 m, so both are still walking along +X, which is
    // a yaw of 90. A quarter turn at 360 degrees a second needs only 0.25 s.
    StepSeconds(1.5f);
    EXPECT_NEAR(turning->GetTransform()->EulerAngles().y, 90, 3);
    EXPECT_NEAR(fixed->GetTransform()->EulerAngles().y, 45, 1e-3f);
}

// Idle agents steer less; once they have a goal again they avoid as before.
class CrossingAgentsTest : public NavMeshAgentTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrossingAgentsTest, KeepApart) {
    auto* a = Agent({-8, 0, -10});
    auto* b = Agent({8, 0, -10});
    // With 30 the agents stand without a goal first; with 0 they set off at once.
    StepFrames(GetParam());
    a->SetDestination({8, 0, -10});
    b->SetDestination({-8, 0, -10});
    float closest = 1e9f;
    for (int i = 0; i < 60 * 8; ++i) {
        StepFrames(1);
        closest = std::min(
            closest, engine::math::Distance(a->GetTransform()->Position(), b->GetTransform()->Position()));
    }
    // Two radii of 0.4 make 0.8 m between centres at touch; a fifth of overlap is tolerated, so
    // the limit is 0.64.
    EXPECT_GT(closest, 2 * 0.4f * 0.8f);
    EXPECT_LT(engine::math::Distance(a->GetTransform()->Position(), {8, 0, -10}), 1.f);
    EXPECT_LT(engine::math::Distance(b->GetTransform()->Position(), {-8, 0, -10}), 1.f);
}

INSTANTIATE_TEST_SUITE_P(IdleFramesFirst, CrossingAgentsTest, ::testing::Values(0, 30));

TEST_F(NavMeshAgentTest, DestroyedAgentLeavesTheCrowdAndUnloadClearsTheMesh) {
    auto* a = Agent({-8, 0, -10});
    // The destroyed agent stands exactly on the goal given to the next one. Were it still in the
    // crowd, it would be in the way of an arrival within 0.15 m.
    engine->Destroy(a->GetGameObject());
    StepFrames(1);
    auto* b = Agent({8, 0, -10});
    b->SetDestination({-8, 0, -10});
    StepSeconds(8);
    EXPECT_LT(engine::math::Distance(b->GetTransform()->Position(), {-8, 0.1f, -10}), 0.15f);
    // Unloading makes the service let go of the mesh while `b` still exists, so the agent has to
    // report that it is off the mesh.
    nav->ScenesUnloading();
    EXPECT_EQ(nav->GetNavMesh(), nullptr);
    EXPECT_FALSE(b->IsOnNavMesh());
}

}  // namespace
}  // namespace kestrel::test
