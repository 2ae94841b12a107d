/*
 * Drives a character controller through small scenes of floors, walls, stairs, slopes and ceilings
 * and checks where it ends up. Movement comes from a helper that alternates an engine step with
 * one controller move and adds a constant downward speed, so the character keeps pressing onto the
 * ground. Tests read the position, the grounded state and the contacts gathered by a recording
 * component. Many limits are derived from the geometry, such as a wall's face minus the
 * controller's radius.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/character/ControllerColliderHit.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace kestrel::test {
namespace {

using engine::Vector3;

// Keeps a copy of each reported hit, in order, so a test can search them after the walk.
class HitRecorder : public engine::Component, public engine::IControllerColliderHitHandler {
public:
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { hits.push_back(hit); }
    std::vector<engine::ControllerColliderHit> hits;
};

class CharacterControllerTest : public PhysicsScene {
protected:
    static constexpr float kStep = 0.02f;

    // Walks at `velocity` (plus a steady fall) for `seconds` in 0.02-s moves.
    void Walk(engine::CharacterController* cc, const Vector3& velocity, float seconds) {
        // The fall adds 0.06 m downwards to each move, without which nothing would hold the
        // character to the ground. Passing kStep as `seconds` gives exactly one move. Over longer
        // walks rounding in `t` may add one more.
        for (float t = 0; t < seconds; t += kStep) {
            engine->Step(kStep);
            cc->Move((velocity + Vector3(0, -3, 0)) * kStep);
        }
    }
    static Vector3 Pos(engine::CharacterController* cc) { return cc->GetTransform()->Position(); }
};

TEST_F(CharacterControllerTest, WalksOnFlatGroundGroundedAndWithoutJitter) {
    Floor();
    auto* cc = Character({0, 0.1f, 0});
    Walk(cc, Vector3(0.f), 0.5f);
    EXPECT_TRUE(cc->IsGrounded());
    float restY = Pos(cc).y;
    EXPECT_NEAR(restY, 0, cc->SkinWidth() + 0.01f);
    float lo = restY, hi = restY;
    for (int i = 0; i < 100; ++i) {
        // One move at a time, so a single ungrounded frame or a small bounce shows up, which a
        // longer walk would hide.
        Walk(cc, Vector3(0.f), kStep);
        lo = std::min(lo, Pos(cc).y);
        hi = std::max(hi, Pos(cc).y);
        EXPECT_TRUE(cc->IsGrounded());
    }
    EXPECT_LT(hi - lo, 1e-3f);
    Walk(cc, {0, 0, 4}, 1);
    EXPECT_NEAR(Pos(cc).z, 4, 0.1f);
    EXPECT_NEAR(Pos(cc).y, restY, 0.01f);
    EXPECT_NEAR(cc->Velocity().z, 4, 0.1f);
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, WallBlocksAndTheMoveSlidesAlongItWithContactReports) {
    Floor();
    auto* wall = Box({0, 1, 3}, {20, 2, 0.5f});
    auto* cc = Character(Vector3(0.f));
    auto* log = cc->GetGameObject()->AddComponent<HitRecorder>();
    Walk(cc, {3, 0, 3}, 2);
    // The wall's near face is at 3 - 0.25 = 2.75, and the radius of 0.4 stops the centre at 2.35.
    EXPECT_LT(Pos(cc).z, 3 - 0.25f - 0.4f + 0.01f);
    EXPECT_GT(Pos(cc).z, 2);
    // Unhindered, 3 m/s for 2 s gives 6 m along X; more than 4 shows that the wall takes away only
    // the part of the motion that runs into it.
    EXPECT_GT(Pos(cc).x, 4);
    auto wallHit =
        std::find_if(log->hits.begin(), log->hits.end(), [&](const auto& h) { return h.collider == wall; });
    ASSERT_NE(wallHit, log->hits.end());
    EXPECT_NEAR(wallHit->normal.z, -1, 0.05f);
    EXPECT_GT(wallHit->moveDirection.z, 0.5f);
    EXPECT_EQ(wallHit->controller, cc);
    auto groundHit =
        std::find_if(log->hits.begin(), log->hits.end(), [&](const auto& h) { return h.collider != wall; });
    ASSERT_NE(groundHit, log->hits.end());
    // The whole move points along (3, -3, 3), yet the ground contact reports straight down: the
    // direction belongs to the part of the move that met the collider.
    EXPECT_NEAR(groundHit->moveDirection.y, -1, 1e-3f);
}

// The controller remembers which of its object's components take hits; one added or destroyed
// between moves must count from the next move.
TEST_F(CharacterControllerTest, HitHandlersAddedOrDestroyedLaterCountFromTheNextMove) {
    Floor();
    auto* cc = Character(Vector3(0.f));
    auto* first = cc->GetGameObject()->AddComponent<HitRecorder>();
    // Moves once with a single handler, so the controller has already gathered its list when the
    // second is added.
    Walk(cc, Vector3(0.f), 0.2f);
    auto* second = cc->GetGameObject()->AddComponent<HitRecorder>();
    Walk(cc, Vector3(0.f), 0.1f);
    EXPECT_FALSE(second->hits.empty()) << "a handler added later";
    // Destroyed, it is freed only at the end of the frame, but hears nothing from now on.
    engine->Destroy(first);
    size_t before = first->hits.size();
    second->hits.clear();
    // A direct move, not Walk, because an engine step would end the frame and free `first`, whose
    // hits are still read below. The 0.06 equals the fall in one Walk move.
    cc->Move({0, -0.06f, 0});
    EXPECT_EQ(first->hits.size(), before) << "a destroyed handler";
    EXPECT_FALSE(second->hits.empty());
    second->hits.clear();
    Walk(cc, Vector3(0.f), 0.1f);
    EXPECT_FALSE(second->hits.empty()) << "once the destroyed one is gone";
}

TEST_F(CharacterControllerTest, DoesNotTunnelThroughAThinWallAtTenMetresASecond) {
    Floor();
    Box({0, 1, 5}, {20, 2, 0.05f});
    auto* cc = Character(Vector3(0.f));
    // Each move covers 0.2 m, four times the wall's thickness, so testing only the end positions
    // could skip right over it.
    Walk(cc, {0, 0, 10}, 2);
    EXPECT_LT(Pos(cc).z, 5 - 0.4f);
}

struct StairCase {
    float stepOffset;
    bool climbs;
};

class StairsTest : public CharacterControllerTest, public ::testing::WithParamInterface<StairCase> {};

TEST_P(StairsTest, ClimbsRisersUpToTheStepOffset) {
    Floor();
    // Each box stands on the floor and starts 0.5 m further on than the last, so their fronts form
    // risers of 0.3 m. The first front is at z = 4.5 - 2.25 = 2.25, and the fifth top is at y =
    // 1.5.
    for (int i = 1; i <= 5; ++i) {
        float top = 0.3f * i;
        Box({0, top / 2, 2 + 0.5f * i + 2}, {4, top, 0.5f * 1 + 4});
    }
    auto* cc = Character(Vector3(0.f));
    cc->SetStepOffset(GetParam().stepOffset);
    Walk(cc, {0, 0, 3}, 2);  // the top flight runs from z = 4.25 to 8.75
    if (GetParam().climbs) {
        EXPECT_NEAR(Pos(cc).y, 1.5f, 0.1f);
        EXPECT_GT(Pos(cc).z, 5);
    } else {
        // A step offset of 0.2 is below the 0.3 riser, so the character stays on the floor in
        // front of the first one.
        EXPECT_LT(Pos(cc).y, 0.1f);
        EXPECT_LT(Pos(cc).z, 2.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, StairsTest,
                         ::testing::Values(StairCase{0.4f, true}, StairCase{0.2f, false}));

TEST_F(CharacterControllerTest, StandsStillOnAGentleRampAndWalksUpIt) {
    Floor();
    // 20 degrees, rising towards +Z from z = 5.
    Box({0, 0, 5}, {6, 0.2f, 12}, {-20, 0, 0});
    auto* cc = Character({0, 1.5f, 7});
    // Lets the character drop onto the ramp and settle before its resting place is noted.
    Walk(cc, Vector3(0.f), 1);
    Vector3 rest = Pos(cc);
    EXPECT_TRUE(cc->IsGrounded());
    Walk(cc, Vector3(0.f), 2);
    EXPECT_NEAR(Pos(cc).z, rest.z, 0.01f);
    EXPECT_NEAR(Pos(cc).y, rest.y, 0.01f);
    Walk(cc, {0, 0, 3}, 1);
    // Walking 3 m along Z on 20 degrees rises about 1.09 m; asking for 2.5 m worth, 0.91, leaves
    // some slack.
    EXPECT_GT(Pos(cc).y, rest.y + 2.5f * std::tan(20 * engine::math::kDeg2Rad));
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, StopsAtASlopeSteeperThanItsLimit) {
    Floor();
    // 60 degrees, its foot at z = 3.
    Box({0, 0, 3}, {6, 0.2f, 10}, {-60, 0, 0});
    auto* cc = Character(Vector3(0.f));
    cc->SetSlopeLimit(45);
    Walk(cc, {0, 0, 3}, 3);
    EXPECT_LT(Pos(cc).y, 0.45f);
    EXPECT_LT(Pos(cc).z, 3.f);
    // The lower bound shows that it did reach the slope and was not held up earlier.
    EXPECT_GT(Pos(cc).z, 2.f);
}

TEST_F(CharacterControllerTest, SlidesDownASlopeTooSteepToStandOn) {
    Floor();
    Box({0, 0, 3}, {6, 0.2f, 10}, {-60, 0, 0});
    auto* cc = Character({0, 2.5f, 4});
    // No sideways speed is given, so any motion along Z comes from the downward moves being turned
    // along the slope.
    Walk(cc, Vector3(0.f), 3);
    EXPECT_LT(Pos(cc).y, 0.2f);
    EXPECT_LT(Pos(cc).z, 3.f);
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, CrouchedUnderALowCeilingTheStandUpCheckFails) {
    Floor();
    Box({0, 1.5f + 0.25f, 6}, {6, 0.5f, 4});  // ceiling from y = 1.5 over z 4..8
    auto* cc = Character(Vector3(0.f));
    const float standing = cc->Height();
    Walk(cc, {0, 0, 3}, 2);
    EXPECT_LT(Pos(cc).z, 4 - 0.3f) << "standing does not fit under";

    cc->SetHeight(1);
    // A height of 1 centred at 0.5 keeps the capsule's bottom at the object's origin; with the old
    // centre the feet would leave the ground.
    cc->SetCenter({0, 0.5f, 0});
    Walk(cc, {0, 0, 3}, 1);
    EXPECT_GT(Pos(cc).z, 5);
    Vector3 head = Pos(cc) + Vector3(0, standing, 0);
    // The sphere sits where the head would be when standing and must touch the ceiling, which
    // means there is no room to stand up.
    EXPECT_TRUE(engine::Physics::CheckSphere(head, cc->Radius()));

    Walk(cc, {0, 0, 3}, 2);
    // Fatal, because the check below means something only once the character is past the ceiling's
    // end at z = 8.
    ASSERT_GT(Pos(cc).z, 8.5f);
    // In the open only the own, crouched capsule is near, and it is below the sphere.
    EXPECT_FALSE(engine::Physics::CheckSphere(Pos(cc) + Vector3(0, standing, 0), cc->Radius()));
}

TEST_F(CharacterControllerTest, RigidBodiesDoNotPushTheController) {
    Floor();
    auto* cc = Character(Vector3(0.f));
    Walk(cc, Vector3(0.f), 0.2f);
    Vector3 before = Pos(cc);
    auto* ball = Ball({0, 1, -3}, 0.3f, 50);
    ball->SetVelocity({0, 0, 10});
    // One second in all. At 10 m/s the ball crosses the 3 m gap within the first third, so the
    // contact falls inside the loop.
    for (int i = 0; i < 50; ++i) Walk(cc, Vector3(0.f), kStep);
    EXPECT_NEAR(Pos(cc).z, before.z, 1e-3f);
    EXPECT_LT(ball->GetTransform()->Position().z, 0);
}

}  // namespace
}  // namespace kestrel::test
