/*
 * Builds the stock shapes and checks their size, winding and normals, then checks what Mesh does
 * with bad indices and how StaticBatcher groups parts. The outward test in ExpectFacesOutward is
 * shared by the plain shapes and by boxes appended through a rotated or mirrored transform.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/StaticBatcher.h"

namespace kestrel::test {
namespace {

using namespace engine;

// Every triangle of a convex shape faces away from a point inside it, wound clockwise from the
// front.
void ExpectFacesOutward(const Mesh& mesh, const char* name) {
    // The average of the vertices stands in for the inside point. That holds for convex shapes
    // only, so a concave one such as the stairs could fail here with correct winding.
    Vector3 centre(0.f);
    for (const Vector3& v : mesh.Vertices()) centre += v / float(mesh.VertexCount());
    int checked = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 &a = mesh.Vertices()[t[i]], &b = mesh.Vertices()[t[i + 1]],
                          &c = mesh.Vertices()[t[i + 2]];
            // With clockwise winding this product points at the viewer: (0,0,0), (0,1,0), (1,0,0)
            // gives (0,0,-1). A triangle without area gives zero and fails the strict comparisons
            // below.
            Vector3 normal = glm::cross(b - a, c - a);
            EXPECT_GT(glm::dot(normal, (a + b + c) / 3.f - centre), 0.f) << name << " triangle " << i / 3;
            EXPECT_GT(glm::dot(normal, mesh.Normals()[t[i]]), 0.f) << name << " normal " << i / 3;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << name;
}

TEST(MeshBuilderTest, ShapesHaveTheirSizeAndFaceOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 size;
    } cases[] = {
        {"box", MeshBuilder::Box({2, 3, 4}), {2, 3, 4}},
        {"ramp", MeshBuilder::Ramp({2, 1, 3}), {2, 1, 3}},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.f, 16), {1, 2, 1}},
        {"capsule", MeshBuilder::Capsule(0.4f, 1.8f, 16), {0.8f, 1.8f, 0.8f}},
        {"sphere", MeshBuilder::Sphere(1.f, 16, 10), {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 size = c.mesh->Bounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        EXPECT_NEAR(glm::length(c.mesh->Bounds().center), 0.f, 1e-4f);
        ExpectFacesOutward(*c.mesh, c.name);
    }
}

TEST(MeshBuilderTest, RampRisesTowardsForwardAndStairsClimbInSteps) {
    auto ramp = MeshBuilder::Ramp({1, 1, 1});
    for (const Vector3& v : ramp->Vertices()) {
        if (v.y > 0.4f) {
            EXPECT_GT(v.z, 0.4f) << "the top edge is at +Z";
        }
    }
    auto stairs = MeshBuilder::Stairs({1, 2, 4}, 4);
    EXPECT_EQ(stairs->TriangleCount(), 4 * 12);
    float highestAtBack = -1e9f, highestAtFront = -1e9f;
    for (const Vector3& v : stairs->Vertices()) {
        // The stairs are centred, so z runs from -2 to 2 and y from -1 to 1. Four steps are each 1
        // deep and 0.5 high, which puts the first top at -1 + 0.5 = -0.5 and the last at 1.
        if (v.z < -1.5f) highestAtBack = std::max(highestAtBack, v.y);
        if (v.z > 1.5f) highestAtFront = std::max(highestAtFront, v.y);
    }
    EXPECT_NEAR(highestAtBack, -0.5f, 1e-4f);
    EXPECT_NEAR(highestAtFront, 1.f, 1e-4f);
    auto plane = MeshBuilder::Plane({4, 4}, 2);
    // Two divisions a side make 2 * 2 squares of two triangles each.
    EXPECT_EQ(plane->TriangleCount(), 8);
    const auto& t = plane->Triangles();
    Vector3 n = glm::cross(plane->Vertices()[t[1]] - plane->Vertices()[t[0]],
                           plane->Vertices()[t[2]] - plane->Vertices()[t[0]]);
    EXPECT_GT(n.y, 0.f) << "the plane faces up";
}

TEST(MeshBuilderTest, AppendedPartsKeepFacingOutEvenWhenMirrored) {
    auto box = MeshBuilder::Box();
    for (float mirror : {1.f, -1.f}) {
        MeshBuilder b;
        // A scale of -1 on one axis turns the winding round, so the mirrored pass succeeds only if
        // the triangles are flipped back. Appending to sub-mesh 1 also creates sub-mesh 0, which
        // stays empty.
        b.Append(*box, math::TRS({0, 0, 0}, math::Euler(0, 30, 0), {mirror, 1, 1}), 1, Color(1, 0, 0, 1));
        auto mesh = b.Build();
        EXPECT_EQ(mesh->SubMeshCount(), 2);
        EXPECT_TRUE(mesh->Triangles(0).empty());
        ASSERT_EQ(mesh->Colors().size(), mesh->Vertices().size());
        EXPECT_EQ(mesh->Colors()[0], Color(1, 0, 0, 1));
        ExpectFacesOutward(*mesh, mirror > 0 ? "rotated" : "mirrored");
    }
}

TEST(MeshTest, TrianglesPointingPastTheVerticesAreDropped) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Read in threes: 0 1 2 is kept, 0 1 7 is dropped because there are only three vertices, and
    // the trailing 2 1 is no whole triangle.
    m.SetTriangles({0, 1, 2, 0, 1, 7, 2, 1});
    EXPECT_EQ(m.Triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(m.Triangles(5).empty());
}

TEST(StaticBatcherTest, ManyPartsBecomeOneMeshPerMaterialAndCell) {
    auto concrete = std::make_shared<Material>(), metal = std::make_shared<Material>();
    auto box = MeshBuilder::Box();
    StaticBatcher batcher(32.f);
    for (int i = 0; i < 100; ++i)
        batcher.Add(*box, math::TRS({float(i % 10), 0, float(i / 10)}, math::Identity(), Vector3(1.f)),
                    i % 2 ? concrete : metal, Color(0.5f, 0.5f, 0.5f, 1));
    // The first hundred parts lie between 0 and 9 on x and z, within one 32-unit cell. At x = 100
    // this one falls in another cell and cannot join the nearby concrete.
    batcher.Add(*box, math::TRS({100, 0, 0}, math::Identity(), Vector3(1.f)), concrete);
    auto batches = batcher.Build();
    ASSERT_EQ(batches.size(), 3u) << "two materials nearby, one part in a far cell";
    int triangles = 0;
    for (auto& b : batches) triangles += b.mesh->TriangleCount();
    EXPECT_EQ(triangles, 101 * 12);
    EXPECT_EQ(batches[0].mesh->Colors().size(), batches[0].mesh->Vertices().size()) << "colours baked in";
}

}  // namespace
}  // namespace kestrel::test
