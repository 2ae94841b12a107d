/*
 * Checks that the batcher joins neighbouring draw items into fewer draws without changing what is
 * drawn. Most tests build a list of items, let Join rewrite it in place and compare the list
 * before and after. The main measure is the sequence of world-space triangle corners, which must
 * stay the same in content and order. Further tests cover vertex data that a mesh lacks, the size
 * limits, and the reuse of joined meshes from one frame to the next.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/mesh/DynamicBatcher.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace kestrel::test {
namespace {

using namespace engine;

// The corners of every triangle an item draws, in world space, in drawing order.
std::vector<Vector3> WorldCorners(const DrawItem& item) {
    std::vector<Vector3> out;
    // A whole-mesh item covers slots 0 to the last, any other item just its own slot, so one loop
    // serves both.
    int first = item.subMesh == DrawItem::kWholeMesh ? 0 : item.subMesh;
    int last = item.subMesh == DrawItem::kWholeMesh ? item.mesh->SubMeshCount() - 1 : item.subMesh;
    for (int s = first; s <= last; ++s)
        for (uint32_t i : item.mesh->Triangles(s)) out.push_back(Vector3(item.model * Vector4(item.mesh->Vertices()[i], 1)));
    return out;
}

// Corners are compared by position, so a changed drawing order fails too. The size check leaves
// this helper early, which keeps the loop from reading past the shorter list.
void ExpectNear(const std::vector<Vector3>& got, const std::vector<Vector3>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_LT(math::Distance(got[i], want[i]), 1e-5f) << "corner " << i;
}

class DynamicBatcherTest : public ::testing::Test {
protected:
    // Draw items hold plain pointers, so the fixture owns the materials and the box for the length
    // of a test.
    std::shared_ptr<Material> paint = std::make_shared<Material>(Color(1, 0, 0));
    std::shared_ptr<Material> other = std::make_shared<Material>(Color(0, 0, 1));
    std::shared_ptr<Mesh> box = MeshBuilder::Box({0.3f, 0.5f, 0.2f});
    Matrix4x4 left = math::TRS({1, 2, 3}, math::Euler(0, 30, 0), Vector3(1.f));
    // The uneven scale of 2, 1 and 0.5 matters: it makes a normal transformed like a position come
    // out wrong.
    Matrix4x4 right = math::TRS({-4, 1, 9}, math::Euler(10, -70, 5), Vector3(2, 1, 0.5f));
    DynamicBatcher batcher;
};

TEST_F(DynamicBatcherTest, RunOfOneMaterialBecomesOneDrawOfTheSameWorldTriangles) {
    // The first two items share a material and form a run. The third uses the same mesh and place
    // as the first, so only its material keeps it out.
    std::vector<DrawItem> items = {{box.get(), 0, paint.get(), left, 5}, {box.get(), 0, paint.get(), right, 6},
                                   {box.get(), 0, other.get(), left, 5}};
    // The expected corners are worked out before Join, because Join replaces the items in this
    // same list.
    std::vector<Vector3> want = WorldCorners(items[0]), second = WorldCorners(items[1]);
    want.insert(want.end(), second.begin(), second.end());
    const DrawItem untouched = items[2];
    batcher.Join(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].material, paint.get());
    // The joined vertices are already in world space, so the model matrix must be the identity or
    // they would be moved twice.
    EXPECT_EQ(items[0].model, Matrix4x4(1.f));
    ExpectNear(WorldCorners(items[0]), want);
    EXPECT_EQ(items[1].mesh, untouched.mesh) << "a run of one is drawn as it is";
    EXPECT_EQ(items[1].model, untouched.model);
    EXPECT_EQ(batcher.JoinedCount(), 1u);
}

TEST_F(DynamicBatcherTest, NormalsTakeTheNormalMatrixAndMissingDataTheDevicesDefaults) {
    auto bare = std::make_shared<Mesh>();  // no normals, uvs or colours
    bare->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    bare->SetTriangles({0, 1, 2});
    auto tinted = MeshBuilder::Box({0.3f, 0.5f, 0.2f});
    // The box has the same dimensions as this mesh and so the same vertex count, which gives one
    // colour for each vertex.
    tinted->SetColors(std::vector<Color>(size_t(box->VertexCount()), Color(0.5f, 0.25f, 1, 1)));
    std::vector<DrawItem> items = {{tinted.get(), 0, paint.get(), right, 0}, {bare.get(), 0, paint.get(), right, 0}};
    batcher.Join(items);
    ASSERT_EQ(items.size(), 1u);
    const Mesh& joined = *items[0].mesh;
    // The inverse transpose turns the scale of 2, 1, 0.5 into 0.5, 1, 2 for normals. Their length
    // therefore changes, and the test expects the joined mesh to keep that length.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(right)));
    // Parts are laid down in list order, so the bare mesh's first index comes right after all the
    // indices of the box-shaped part.
    uint32_t firstOfTinted = joined.Triangles(0)[0], firstOfBare = joined.Triangles(0)[box->Triangles(0).size()];
    Vector3 n = normalMatrix * box->Normals()[box->Triangles(0)[0]];
    EXPECT_LT(math::Distance(joined.Normals()[firstOfTinted], n), 1e-5f) << "not renormalised";
    // A missing normal counts as straight up in the mesh's own space and still goes through the
    // matrix. Missing colours become white and missing uvs zero.
    EXPECT_LT(math::Distance(joined.Normals()[firstOfBare], normalMatrix * Vector3(0, 1, 0)), 1e-5f);
    EXPECT_EQ(joined.Colors()[firstOfTinted], Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(joined.Colors()[firstOfBare], Color(1, 1, 1, 1));
    EXPECT_EQ(joined.Uvs()[firstOfBare], Vector2(0.f));
}

TEST_F(DynamicBatcherTest, SlotsAndWholeMeshesJoinOnlyWhatTheyDraw) {
    auto slots = MeshBuilder::Box();
    // This has to be a copy, since slot 0 is cut down to its first two triangles before the rest
    // is read for slot 1.
    const auto all = slots->Triangles(0);
    slots->SetTriangles(std::vector<uint32_t>(all.begin(), all.begin() + 6), 0);
    slots->SetTriangles(std::vector<uint32_t>(all.begin() + 6, all.end()), 1);
    struct Case {
        const char* name;
        std::vector<DrawItem> items;
        size_t drawsAfter;
    };
    // Items join when they agree on material and are both slots or both whole meshes; a null
    // material matches another null. In the third case mesh and material are equal, so the mix of
    // slot and whole mesh alone keeps the two draws apart.
    Case cases[] = {
        {"one slot each", {{slots.get(), 1, paint.get(), left, 0}, {slots.get(), 1, paint.get(), right, 0}}, 1},
        {"whole meshes (shadow casters)",
         {{slots.get(), DrawItem::kWholeMesh, nullptr, left, 0}, {box.get(), DrawItem::kWholeMesh, nullptr, right, 0}},
         1},
        {"a slot beside a whole mesh", {{slots.get(), 1, nullptr, left, 0}, {slots.get(), DrawItem::kWholeMesh, nullptr, right, 0}}, 2},
        {"two materials", {{box.get(), 0, paint.get(), left, 0}, {box.get(), 0, other.get(), right, 0}}, 2},
    };
    for (Case& c : cases) {
        std::vector<Vector3> want;
        for (const DrawItem& item : c.items) {
            auto corners = WorldCorners(item);
            want.insert(want.end(), corners.begin(), corners.end());
        }
        // One batcher serves all the cases, so each case begins a new frame before it joins.
        batcher.BeginFrame();
        batcher.Join(c.items);
        EXPECT_EQ(c.items.size(), c.drawsAfter) << c.name;
        // Gathered over all remaining items, so the comparison holds whether or not the case was
        // joined.
        std::vector<Vector3> got;
        for (const DrawItem& item : c.items) {
            auto corners = WorldCorners(item);
            got.insert(got.end(), corners.begin(), corners.end());
        }
        SCOPED_TRACE(c.name);
        ExpectNear(got, want);
    }
}

TEST_F(DynamicBatcherTest, LargeMeshesAreDrawnAsTheyAre) {
    auto large = MeshBuilder::Sphere(1.f, 40, 30);
    // Guards the premise: if the limit grew past this sphere's size, the checks below would no
    // longer test large meshes.
    ASSERT_GT(large->VertexCount(), DynamicBatcher::kMaxMeshVertices);
    // The small box at the end shares the material but has only large meshes before it, so it has
    // nothing to join with.
    std::vector<DrawItem> items = {{large.get(), 0, paint.get(), left, 0}, {large.get(), 0, paint.get(), right, 0},
                                   {box.get(), 0, paint.get(), left, 0}};
    batcher.Join(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].mesh, large.get());
    EXPECT_EQ(items[1].mesh, large.get());
}

// The joined mesh of a place in the list is refilled every frame; with the same parts in the
// same places it is kept as it was, so the device does not upload it again.
TEST_F(DynamicBatcherTest, NextFrameRebuildsOnlyARunThatChanged) {
    // Only the first item moves between frames; the second stays put, so a change in one part has
    // to be enough to rebuild the run. The returned item outlives the list because it merely
    // points at the joined mesh.
    auto frame = [&](const Matrix4x4& at) {
        std::vector<DrawItem> items = {{box.get(), 0, paint.get(), at, 0}, {box.get(), 0, paint.get(), right, 0}};
        batcher.BeginFrame();
        batcher.Join(items);
        return items[0];
    };
    DrawItem first = frame(left);
    // Copied as a number because later frames refill the same mesh object, and reading it through
    // the first item would give the new version. The corner below is copied for the same reason.
    uint64_t version = first.mesh->Version();
    DrawItem still = frame(left);
    EXPECT_EQ(still.mesh, first.mesh);
    EXPECT_EQ(still.mesh->Version(), version) << "nothing moved";
    Vector3 corner = first.mesh->Vertices()[0];
    DrawItem moved = frame(math::TRS({0, 5, 0}, math::Identity(), Vector3(1.f)));
    EXPECT_EQ(moved.mesh, first.mesh);
    EXPECT_GT(moved.mesh->Version(), version) << "the device uploads it again";
    EXPECT_NE(moved.mesh->Vertices()[0], corner);
    // Still one after three frames, so the count does not add up from frame to frame.
    EXPECT_EQ(batcher.JoinedCount(), 1u);
}

TEST_F(DynamicBatcherTest, LongRunsAreCutIntoJoinedMeshesOfBoundedSize) {
    int perMesh = box->VertexCount();
    // The division rounds down to the number of whole boxes that fit in one joined mesh. Twice
    // that plus one fills two meshes and leaves one box over: if 10 fitted, 21 items would become
    // 10, 10 and 1.
    size_t count = size_t(DynamicBatcher::kMaxJoinedVertices / perMesh) * 2 + 1;
    std::vector<DrawItem> items(count, DrawItem{box.get(), 0, paint.get(), left, 0});
    batcher.Join(items);
    ASSERT_EQ(items.size(), 3u);
    for (const DrawItem& item : items) EXPECT_LE(item.mesh->VertexCount(), DynamicBatcher::kMaxJoinedVertices);
}

}  // namespace
}  // namespace kestrel::test
