/*
 * Checks the rotation helpers and Transform's conversions between local and world space against
 * values worked out by hand. The math tests fix the sign and order of rotations, and the transform
 * tests rely on those conventions when they place a child under a turned and scaled parent.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

using namespace kestrel::engine;
using kestrel::test::EngineTest;

namespace {

// Compares axis by axis. Angle round trips pass a wider eps because they compare degrees in the
// hundreds, not values near 1.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerConventionsOfTheLeftHandedFrame) {
    // Positive X pitches down, positive Y turns right, Z rolls; applied Z, X, then Y.
    ExpectNear(math::Euler(90, 0, 0) * math::Forward, {0, -1, 0});
    ExpectNear(math::Euler(0, 90, 0) * math::Forward, {1, 0, 0});
    ExpectNear(math::Euler(0, 0, 90) * math::Right, {0, 1, 0});
    ExpectNear(math::Euler(30, 90, 0) * math::Forward, math::Euler(0, 90, 0) * (math::Euler(30, 0, 0) * math::Forward));
    ExpectNear(math::EulerAngles(math::Euler(10, 200, 30)), {10, 200, 30}, 1e-2f);
    // Angles come back in the range from 0 to 360, so -10 reads as 350 and -20 as 340.
    ExpectNear(math::EulerAngles(math::Euler(-10, -20, 0)), {350, 340, 0}, 1e-2f);
}

TEST(MathTest, LookRotationAndSlerp) {
    Quaternion q = math::LookRotation({1, 0, 1});
    ExpectNear(q * math::Forward, math::Normalized(Vector3{1, 0, 1}));
    ExpectNear(q * math::Up, {0, 1, 0});
    Quaternion half = math::Slerp(math::Identity(), math::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(math::EulerAngles(half).y, 45.f, 1e-3f);
    // The short way crosses zero: from 350 to 10 is +20, not -340.
    EXPECT_NEAR(math::DeltaAngle(350, 10), 20.f, 1e-4f);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->GetTransform());
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetEulerAngles({0, 90, 0});
    child->GetTransform()->SetLocalPosition({0, 0, 1});  // one metre ahead of the parent
    // The parent's yaw of 90 turns local +Z into world +X, giving 10 + 1 = 11.
    ExpectNear(child->GetTransform()->Position(), {11, 0, 0});
    ExpectNear(child->GetTransform()->Forward(), {1, 0, 0});
    ExpectNear(parent->GetTransform()->TransformPoint({0, 0.3f, -1}), {9, 0.3f, 0});
    ExpectNear(parent->GetTransform()->InverseTransformPoint({11, 0, 0}), {0, 0, 1});

    parent->GetTransform()->SetLocalScale({2, 2, 2});
    // Scale stretches the child's offset too: 10 + 2 * 1 = 12.
    ExpectNear(child->GetTransform()->Position(), {12, 0, 0});
    child->GetTransform()->SetParent(nullptr);  // keeps its world place
    ExpectNear(child->GetTransform()->Position(), {12, 0, 0});
    // Once detached, the child must carry the former parent's factor of 2 itself to keep its size.
    ExpectNear(child->GetTransform()->LossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    auto* a = GameObject::Create("a");
    a->GetTransform()->SetPosition({0, 1, 0});
    a->GetTransform()->LookAt(Vector3{0, 1, -5});
    ExpectNear(a->GetTransform()->Forward(), {0, 0, -1});
    EXPECT_NEAR(a->GetTransform()->EulerAngles().y, 180.f, 1e-3f);
}

}  // namespace
