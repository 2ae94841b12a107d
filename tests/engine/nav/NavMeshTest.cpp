/*
 * Checks path queries, position sampling, build errors and the on-disk cache of the navigation
 * mesh, without running an engine. Query tests share one mesh built from the test level. Cache
 * tests each work in their own temporary folder: they let the cache build and store a mesh,
 * disturb the file or its folder, and load again. In those cases the caller must still receive a
 * usable mesh, with a single log line telling of the trouble.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "tests/engine/nav/TestLevel.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {
namespace {

using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

class NavMeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The builder's error text is kept so that a failed build says why.
        mesh = engine::NavMeshBuilder().Build(TestLevel(), &error);
        ASSERT_TRUE(mesh) << error;
    }
    static void TearDownTestSuite() { mesh.reset(); }
    static inline std::shared_ptr<NavMesh> mesh;
};

TEST_F(NavMeshTest, PathGoesAroundTheBlockFromTheStart) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({0.5f, 0, -8}, {-0.5f, 0, 8}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, 0.5f, 0.05f);
    EXPECT_NEAR(path.corners.front().z, -8, 0.05f);
    EXPECT_NEAR(path.corners.back().z, 8, 0.05f);
    // The block reaches 2 m from the origin, and 2.3 adds a margin for the walker's width. A
    // corner at (2.4, -2.4) passes, while one at (2.1, -2.1) would scrape the block and fails.
    for (const Vector3& c : path.corners)
        EXPECT_FALSE(std::abs(c.x) < 2.3f && std::abs(c.z) < 2.3f) << c.x << "," << c.z;
    float sum = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        sum += engine::math::Distance(path.corners[i - 1], path.corners[i]);
    EXPECT_FLOAT_EQ(path.Length(), sum);
    // The straight line is about 16.03 m, so more than 16.1 proves a detour, and less than 20
    // rules out a needlessly wide one.
    EXPECT_GT(path.Length(), 16.1f);
    EXPECT_LT(path.Length(), 20.f);
}

TEST_F(NavMeshTest, PathClimbsTheRampOntoThePlatform) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({12, 0, -2}, {12, 2, 12}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The height shows that the path ends on top of the platform and not on the floor level below
    // it.
    EXPECT_NEAR(path.corners.back().y, 2, 0.2f);
}

TEST_F(NavMeshTest, UnreachableIslandGivesAPartialPathAndOffMeshGivesNone) {
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({0, 0, -10}, {-14, 3, -14}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The island's top is 3 m above the floor, so a path that stays on the floor cannot end within
    // 2 m of the goal.
    EXPECT_GT(engine::math::Distance(path.corners.back(), {-14, 3, -14}), 2.f);
    // The path object still holds the partial result; a failed query must reset both its status
    // and its corners.
    EXPECT_FALSE(mesh->CalculatePath({0, 0, -10}, {100, 0, 100}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(mesh->CalculatePath({0, 0, -10}, {-0.5f, 0, 8}, 1 << 4, path)) << "no polygon of area 4";
}

TEST_F(NavMeshTest, SamplePositionFindsTheFloorWithinReach) {
    engine::NavMeshHit hit;
    // The floor is 1.5 m below the point, inside the reach of 2. From y = 8 further down it is out
    // of reach. The tight check on x shows that the point drops straight down and is not pulled
    // sideways.
    ASSERT_TRUE(mesh->SamplePosition({5, 1.5f, -5}, 2, NavMesh::kAllAreas, hit));
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    EXPECT_NEAR(hit.position.x, 5, 0.01f);
    EXPECT_FALSE(mesh->SamplePosition({5, 8, -5}, 2, NavMesh::kAllAreas, hit));
}

TEST(NavMeshBuilderTest, MalformedGeometryIsAClearError) {
    engine::NavMeshGeometry bad = TestLevel();
    // An index far beyond the level's vertices; the builder must refuse it with a message that
    // names the index.
    bad.indices.push_back(99999);
    std::string error;
    EXPECT_EQ(engine::NavMeshBuilder().Build(bad, &error), nullptr);
    EXPECT_NE(error.find("index"), std::string::npos) << error;
    EXPECT_EQ(engine::NavMeshBuilder().Build({}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Three bytes are too few to be a stored mesh, so loading must return null and not read past
    // them.
    EXPECT_EQ(NavMesh::FromData({1, 2, 3}, &error), nullptr);
}

class NavMeshCacheTest : public ::testing::Test {
protected:
    // Two levels deep and not created here, so the cache has to make the folders itself. The
    // write-failure test relies on the upper level, which it replaces by a file.
    std::filesystem::path Folder() const { return dir / "cache" / "nav"; }
    TempDir dir;
};

TEST_F(NavMeshCacheTest, SecondLoadComesFromDiskWithTheSameMesh) {
    engine::NavMeshCache cache(Folder());
    auto built = cache.LoadOrBuild(TestLevel(), {});
    ASSERT_TRUE(built);
    EXPECT_FALSE(cache.LastLoadedFromCache());
    // The key depends on geometry and settings and names the file, so the same input finds the
    // same file again.
    uint64_t key = engine::NavMeshCache::Key(TestLevel(), {});
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(key)));
    auto loaded = cache.LoadOrBuild(TestLevel(), {});
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(cache.LastLoadedFromCache());
    EXPECT_EQ(loaded->PolygonCount(), built->PolygonCount());

    // A different agent radius yields a different mesh, so it must not share a key with the
    // default settings.
    engine::NavMeshBuildSettings other;
    other.agentRadius = 0.6f;
    EXPECT_NE(engine::NavMeshCache::Key(TestLevel(), other), key);
}

enum class Damage { Truncate, FlipDataByte, FlipMagic, Empty };

class DamagedCacheTest : public NavMeshCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheTest, IsRebuiltWithOneLineAndStillRight) {
    engine::NavMeshCache cache(Folder());
    ASSERT_TRUE(cache.LoadOrBuild(TestLevel(), {}));
    auto file = cache.FileFor(engine::NavMeshCache::Key(TestLevel(), {}));
    // Taken from the intact file, since the damage below is placed relative to its full size.
    auto size = std::filesystem::file_size(file);
    {
        // Opening for both reading and writing keeps the existing content. The enclosing block
        // closes the stream, so the flipped byte is on disk before the cache reads the file.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // Reading moves the file position on, so it is set back before writing. XOR with a nonzero
        // value changes the byte whatever it was.
        auto flip = [&](std::streamoff at) {
            f.seekg(at);
            char c = static_cast<char>(f.get());
            f.seekp(at);
            f.put(static_cast<char>(c ^ 0x5a));
        };
        switch (GetParam()) {
            case Damage::FlipDataByte:
                flip(static_cast<std::streamoff>(size / 2));
                break;
            case Damage::FlipMagic:
                flip(0);
                break;
            // Truncate and Empty are applied after the stream is closed.
            default:
                break;
        }
    }
    if (GetParam() == Damage::Truncate) std::filesystem::resize_file(file, size / 3);
    if (GetParam() == Damage::Empty) std::filesystem::resize_file(file, 0);

    // Starts after the first build and the damage, so the one line counted comes from the reload.
    engine::LogCapture log;
    auto mesh = cache.LoadOrBuild(TestLevel(), {});
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(cache.LastLoadedFromCache());
    EXPECT_EQ(log.Lines().size(), 1u);
    NavMeshPath path;
    EXPECT_TRUE(mesh->CalculatePath({0.5f, 0, -8}, {-0.5f, 0, 8}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(cache.LoadOrBuild(TestLevel(), {}));
    EXPECT_TRUE(cache.LastLoadedFromCache()) << "the rebuilt mesh replaced the damaged file";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedCacheTest,
                         ::testing::Values(Damage::Truncate, Damage::FlipDataByte, Damage::FlipMagic,
                                           Damage::Empty));

enum class WriteFailure { DiskFull, FolderIsAFile };

class UnwritableCacheTest : public NavMeshCacheTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(UnwritableCacheTest, LeavesNoFileWarnsOnceAndStillGivesTheMesh) {
    engine::NavMeshCache cache(Folder());
    auto file = cache.FileFor(engine::NavMeshCache::Key(TestLevel(), {}));
    // The cache writes under this name before the final file appears, so whatever is planted here
    // meets its write.
    auto tmp = file;
    tmp += ".tmp";
    if (GetParam() == WriteFailure::DiskFull) {
        // Every write into /dev/full fails with ENOSPC, at the latest when it is flushed.
        std::filesystem::create_directories(Folder());
        std::filesystem::create_symlink("/dev/full", tmp);
    } else {
        // A plain file where the parent folder belongs makes it impossible to create the folder
        // below it. The temporary stream closes at the end of the statement.
        std::ofstream(dir / "cache") << "not a folder";
    }

    engine::LogCapture log;
    auto mesh = cache.LoadOrBuild(TestLevel(), {});
    ASSERT_TRUE(mesh);
    EXPECT_EQ(log.Lines().size(), 1u);
    std::error_code ec;
    // symlink_status looks at the link itself and does not follow it, so a link left behind is
    // noticed. The error_code overloads keep a path that runs through a plain file from throwing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp, ec)));
    EXPECT_FALSE(std::filesystem::exists(file, ec));
    NavMeshPath path;
    EXPECT_TRUE(mesh->CalculatePath({0.5f, 0, -8}, {-0.5f, 0, 8}, NavMesh::kAllAreas, path));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnwritableCacheTest,
                         ::testing::Values(WriteFailure::DiskFull, WriteFailure::FolderIsAFile));

}  // namespace
}  // namespace kestrel::test
