/*
 * Checks what rays, sphere casts and overlap tests report about colliders placed in a fresh
 * physics world. The tests build a small layout from the fixture's helpers or from bare game
 * objects, then query it through the static Physics calls without stepping the engine, so a
 * collider has to be visible to queries as soon as it is added. Expected distances follow from the
 * box and capsule sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/PhysicsScene.h"

namespace kestrel::test {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class QueriesTest : public PhysicsScene {};

TEST_F(QueriesTest, RaycastReportsPointNormalDistanceAndObject) {
    auto* box = Box({0, 1, 5}, {2, 2, 2});
    RaycastHit hit;
    // The box is 2 deep and centred at z 5, so its near face is at z 4 and the normal points back
    // at the ray.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.GetGameObject(), box->GetGameObject());
    EXPECT_EQ(hit.GetRigidbody(), nullptr);
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    ExpectNear(hit.point, {0, 1, 4});
    ExpectNear(hit.normal, {0, 0, -1});
    // A length of 3.9 ends 0.1 short of the face, which shows that the limit is honoured.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 3.9f));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, -1}));
}

TEST_F(QueriesTest, LayerMasksSelectWhatRaysMeet) {
    Box({0, 0, 3}, {2, 2, 0.2f}, Vector3(0.f), 8);
    auto* far = Box({0, 0, 6}, {2, 2, 0.2f}, Vector3(0.f), 0);
    RaycastHit hit;
    // The mask has every bit set but 8, so the ray passes through the nearer box and meets the one
    // on layer 0.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), {0, 0, 1}, hit, 50, ~(1 << 8)));
    EXPECT_EQ(hit.collider, far);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), {0, 0, 1}, hit, 50, 1 << 8));
    // Half of the 0.2 thickness comes off the centre distance: 3 - 0.1 = 2.9.
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f), {0, 0, 1}, hit, 50, 1 << 3));

    // No mask is given here, so both layers count, and the hits are expected nearest first.
    auto all = Physics::RaycastAll(Vector3(0.f), {0, 0, 1}, 50);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].distance, all[1].distance);
    EXPECT_EQ(all[1].collider, far);
}

// A bot's eye and a knife ray start inside the caster's own capsule.
enum class Capsule { Collider, Controller };

class RayFromInsideTest : public QueriesTest, public ::testing::WithParamInterface<Capsule> {};

TEST_P(RayFromInsideTest, IgnoresTheCapsuleItStartsIn) {
    engine::Collider* own;
    if (GetParam() == Capsule::Controller) {
        own = Character(Vector3(0.f));
    } else {
        auto* go = engine::GameObject::Create("bot");
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.4f);
        capsule->SetCenter({0, 0.9f, 0});
        own = capsule;
    }
    auto* target = Box({0, 1.6f, 10}, {1, 1, 1});
    // The eye sits on the capsule's axis at y 1.6, below its top at 1.8, so both casts begin
    // inside it. The sphere cast covers the case where the moving shape has a size of its own.
    Vector3 eye(0, 1.6f, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(eye, {0, 0, 1}, hit, 30));
    EXPECT_EQ(hit.collider, target);
    ASSERT_TRUE(Physics::SphereCast(eye, 0.1f, {0, 0, 1}, hit, 30));
    EXPECT_EQ(hit.collider, target);
    // Others still see the capsule.
    ASSERT_TRUE(Physics::Raycast({0, 1.f, 5}, {0, 0, -1}, hit, 30));
    EXPECT_EQ(hit.collider, own);
    // The ray starts at z 5 and meets the capsule's side one radius from the axis: 5 - 0.4 = 4.6.
    EXPECT_NEAR(hit.distance, 4.6f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RayFromInsideTest, ::testing::Values(Capsule::Collider, Capsule::Controller));

TEST_F(QueriesTest, OverlapSphereListsEveryColliderOfABody) {
    auto* root = engine::GameObject::Create("body");
    root->GetTransform()->SetPosition({0, 0, 10});
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetKinematic(true);
    std::vector<engine::Collider*> parts;
    for (float y : {0.5f, 1.5f}) {
        // The limbs carry colliders but no body of their own, so both must resolve to the
        // Rigidbody on their parent.
        auto* limb = engine::GameObject::Create("limb", root->GetTransform());
        limb->GetTransform()->SetLocalPosition({0, y, 0});
        auto* c = limb->AddComponent<engine::BoxCollider>();
        c->SetSize({0.5f, 0.9f, 0.5f});
        parts.push_back(c);
    }
    Box({30, 0, 0}, {1, 1, 1});  // out of reach

    auto found = Physics::OverlapSphere({0, 1, 9}, 3);
    ASSERT_EQ(found.size(), 2u);
    for (auto* c : parts) {
        EXPECT_NE(std::find(found.begin(), found.end(), c), found.end());
        EXPECT_EQ(c->AttachedRigidbody(), rb);
    }
    // Neither limb was put on layer 5, so the mask leaves nothing.
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 9}, 3, 1 << 5).size(), 0u);
    EXPECT_TRUE(Physics::CheckSphere({0, 1.5f, 10}, 0.1f));
    // The upper limb ends at 1.5 + 0.45 = 1.95, while this sphere reaches down only to y 4.
    EXPECT_FALSE(Physics::CheckSphere({0, 5, 10}, 1));
    // Both ends lie 2 away from the limbs along x, so only the stretch between them can touch the
    // lower limb.
    EXPECT_TRUE(Physics::CheckCapsule({-2, 0.5f, 10}, {2, 0.5f, 10}, 0.1f));
}

TEST_F(QueriesTest, DestroyedAndDisabledCollidersLeaveQueriesAtOnce) {
    auto* a = Box({0, 0, 3}, {1, 1, 1});
    auto* b = Box({0, 0, 6}, {1, 1, 1});
    // No frame runs between this call and the ray, so removal must not wait for the next step.
    engine->Destroy(a->GetGameObject());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), {0, 0, 1}, hit, 50));
    EXPECT_EQ(hit.collider, b);
    b->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f), {0, 0, 1}, hit, 50));
    b->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0.f), {0, 0, 1}, hit, 50));
}

TEST_F(QueriesTest, MeshColliderIsHitFromEitherSide) {
    auto* go = engine::GameObject::Create("level");
    auto* mesh = go->AddComponent<engine::MeshCollider>();
    // Two triangles share the diagonal from corner 0 to corner 2. The rays at x 1, z 1 land
    // exactly on that shared edge, and the normal must face the side the ray came from.
    ASSERT_TRUE(mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, mesh);
    ExpectNear(hit.normal, {0, 1, 0});
    ASSERT_TRUE(Physics::Raycast({1, -3, 1}, {0, 1, 0}, hit, 10));
    ExpectNear(hit.normal, {0, -1, 0});
}

TEST_F(QueriesTest, MalformedMeshIsRejectedWithAClearLine) {
    engine::LogCapture log;
    auto* mesh = engine::GameObject::Create("level")->AddComponent<engine::MeshCollider>();
    // Index 7 is beyond the three vertices; in the next call two indices cannot form a triangle.
    // Each refusal logs one line.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}));
    EXPECT_EQ(log.Lines().size(), 2u);
    // This ray would cross the first mesh's triangle, so a miss shows that nothing of a refused
    // mesh was kept.
    EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
}

}  // namespace
}  // namespace kestrel::test
