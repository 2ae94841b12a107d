/*
 * Turns level triangles into the bytes of one Detour tile through Recast's stages: voxel
 * heightfield, filtered and compacted spans, regions, contours, polygons and a detail mesh for
 * height. Each stage reads the results of earlier ones, so their order is fixed. A failure at any
 * stage sets the error and returns an empty vector, which Build turns into null; otherwise Build
 * loads the bytes through NavMesh::FromData.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/nav/NavMesh.h"

namespace kestrel::engine {

namespace {

// Owns one Recast object and releases it with its matching free function, so every early return in
// BuildData cleans up the stages before it. Free also runs on null, which Recast accepts. It must
// not be copied, as two owners would free the same object twice.
template <class T, void (*Free)(T*)>
struct RecastPtr {
    T* p = nullptr;
    ~RecastPtr() { Free(p); }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Area codes: Recast's 0 means "not walkable", so our area a is stored as a + 1 while voxelising.
constexpr int kMaxAreas = 16;

// BuildData indexes vertices and areas without further checks, so they are all checked here. A
// vertex that is not finite would also spoil the bounds and with them the grid size. An empty area
// list is allowed and means that all triangles are walkable.
bool CheckGeometry(const NavMeshGeometry& g, std::string* error) {
    if (g.indices.empty()) return Fail(error, "navigation geometry has no triangles");
    if (g.indices.size() % 3 != 0)
        return Fail(error, "navigation geometry index count is not a multiple of 3");
    if (!g.areas.empty() && g.areas.size() != g.indices.size() / 3)
        return Fail(error, "navigation geometry needs one area per triangle");
    for (uint32_t i : g.indices)
        if (i >= g.vertices.size())
            return Fail(error, "navigation geometry index " + std::to_string(i) + " is out of range");
    for (const Vector3& v : g.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return Fail(error, "navigation geometry has a vertex that is not a finite number");
    for (uint8_t a : g.areas)
        if (a >= kMaxAreas) return Fail(error, "navigation area " + std::to_string(a) + " is above 15");
    return true;
}

}  // namespace

std::vector<uint8_t> NavMeshBuilder::BuildData(const NavMeshGeometry& geometry, std::string* error) const {
    if (!CheckGeometry(geometry, error)) return {};
    const NavMeshBuildSettings& s = settings;
    const int nverts = static_cast<int>(geometry.vertices.size());
    const int ntris = geometry.TriangleCount();
    // Recast wants flat arrays, three floats per vertex and int indices.
    std::vector<float> verts(nverts * 3);
    for (int i = 0; i < nverts; ++i) std::memcpy(&verts[i * 3], &geometry.vertices[i], sizeof(float) * 3);
    std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // From here sizes are in cells, rounded against the agent: height and radius up, climb down.
    // The defaults give 18, 4 and 2 cells, so a climb of 0.45 allows steps of 0.4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square while Recast wants an area: 8 becomes 64 cells and 20
    // becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    // Detour's own limit per polygon; NavMesh::FromData refuses polygons with more.
    cfg.maxVertsPerPoly = 6;
    // Given in cells and turned into world units: 6 cells of 0.2 are 1.2. Below 0.9 cells the
    // extra height sampling is switched off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // The bounds cover every vertex, even one that no triangle uses, so a single stray vertex
    // widens the grid.
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The limit is on the product, 16 million cells, or 800 x 800 units at the default cell size.
    // The cast comes before the multiplication so that it is done in long.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 4000L * 4000L) {
        Fail(error, "navigation geometry spans a grid of " + std::to_string(cfg.width) + " x " +
                        std::to_string(cfg.height) + " cells, outside what one tile holds");
        return {};
    }

    rcContext ctx(false);
    RecastPtr<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!solid.p ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Fail(error, "could not create the navigation heightfield");
        return {};
    }
    // Walkable by slope whichever way a triangle is wound; our area is kept (plus one).
    std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
    // Compared with the upward share of the unit normal: at a 45 degree limit this is about 0.707,
    // so a 30 degree slope (0.866) passes and a 60 degree one (0.5) does not.
    const float walkableY = std::cos(cfg.walkableSlopeAngle * math::kDeg2Rad);
    for (int t = 0; t < ntris; ++t) {
        uint8_t area = geometry.areas.empty() ? NavMesh::kWalkableArea : geometry.areas[t];
        // The triangle keeps the null area but is still rasterised, so it blocks the way instead
        // of leaving a gap.
        if (area == NavMesh::kNotWalkableArea) continue;
        const Vector3& a = geometry.vertices[tris[t * 3]];
        const Vector3& b = geometry.vertices[tris[t * 3 + 1]];
        const Vector3& c = geometry.vertices[tris[t * 3 + 2]];
        Vector3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has length 0; testing that first avoids a division by zero and
        // leaves it not walkable.
        if (len > 0 && std::abs(n.y) / len > walkableY) areas[t] = static_cast<unsigned char>(area + 1);
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        Fail(error, "could not rasterise the navigation geometry");
        return {};
    }
    // This filter can make spans walkable again, so it has to run before the ledge and headroom
    // filters or it would undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    // Erosion pulls the walkable area back from walls by the agent radius, so that paths can treat
    // the agent as a point. The regions are grown from the distance field, which must therefore be
    // built first.
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail(error, "could not build the navigation regions");
        return {};
    }
    RecastPtr<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    if (!cset.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        Fail(error, "could not build the navigation contours");
        return {};
    }
    RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        Fail(error, "could not build the navigation polygons");
        return {};
    }
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    // Heights are sampled from the compact heightfield, which is why it has to live this long.
    if (!dmesh.p ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Fail(error, "could not build the navigation detail mesh");
        return {};
    }
    // Recast does not treat an empty result as a failure, so it is caught here with a clear
    // message.
    if (pmesh->npolys == 0) {
        Fail(error, "navigation geometry has no walkable surface");
        return {};
    }
    // Detour stores vertex indices in 16 bits and refuses this many vertices.
    if (pmesh->nverts >= 0xffff) {
        Fail(error, "navigation mesh has too many vertices for one tile");
        return {};
    }
    // Back to our area numbers; the polygon flag is the area's bit, which area masks select.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // A stored 4 is area 3 and gets flag 8. The flags have 16 bits, which is why areas stop at
        // 15.
        int area = pmesh->areas[i] == RC_NULL_AREA ? 0 : pmesh->areas[i] - 1;
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units and unrounded, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        Fail(error, "could not create the Detour navigation data");
        return {};
    }
    // The buffer belongs to Detour's allocator, so it is copied out and released with dtFree.
    std::vector<uint8_t> out(navData, navData + navDataSize);
    dtFree(navData);
    return out;
}

std::shared_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshGeometry& geometry, std::string* error) const {
    std::vector<uint8_t> data = BuildData(geometry, error);
    if (data.empty()) return nullptr;
    return NavMesh::FromData(std::move(data), error);
}

}  // namespace kestrel::engine
