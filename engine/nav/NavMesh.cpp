/*
 * Loads one serialised Detour tile and answers path, nearest-point and surface-ray queries on it.
 * FromData checks the bytes before Detour sees them and then keeps them, because the Detour mesh
 * points into that buffer for its whole life. The queries turn the area mask into a filter and
 * snap their start onto a polygon before searching. They are const but share one query object
 * whose search nodes are rewritten by path searches, so calls on one mesh must not overlap between
 * threads.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cfloat>
#include <cstring>

namespace kestrel::engine {

namespace {

// Caps both the polygons of a route and its corners. A route that needs more polygons is cut off,
// ends short of the goal and so is reported as partial.
constexpr int kMaxPathPolys = 512;
// Size of the query's search node pool. A search that uses it up stops at the best polygon found
// so far, which CalculatePath reports as partial.
constexpr int kMaxQueryNodes = 4096;
// Half sizes of the box searched when snapping a point: 2 to each side, 4 up and 4 down, so height
// may be further off than ground position.
constexpr float kPointExtents[3] = {2.f, 4.f, 2.f};

// Rounds up to a multiple of 4, as Detour pads each section of a tile: 13 gives 16, and 16 stays
// 16.
int Align4(int x) {
    return (x + 3) & ~3;
}

// Detour trusts the counts in a tile header; make sure they describe exactly the bytes we have
// and that polygons only name vertices that exist.
bool TileLooksSound(const std::vector<uint8_t>& data, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (data.size() < sizeof(dtMeshHeader)) return fail("navigation data is shorter than its header");
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) return fail("navigation data has the wrong magic number");
    if (h.version != DT_NAVMESH_VERSION) return fail("navigation data has the wrong version");
    // The upper limit also keeps each section's byte size within the int that Align4 takes: 1 <<
    // 24 polygons of 32 bytes are 512 MiB.
    for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > (1 << 24)) return fail("navigation data has an impossible element count");
    // The loop below reads one detail record per polygon with the same index, so the two counts
    // have to agree.
    if (h.detailMeshCount != h.polyCount) return fail("navigation data has mismatched detail meshes");
    // Sections in the order Detour lays them out, each padded to 4 bytes; a detail triangle takes
    // 4 bytes. The sum must match exactly, so both cut-off data and trailing bytes are refused.
    long expected = Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * h.vertCount) +
                    Align4(sizeof(dtPoly) * h.polyCount) + Align4(sizeof(dtLink) * h.maxLinkCount) +
                    Align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                    Align4(sizeof(float) * 3 * h.detailVertCount) + Align4(4 * h.detailTriCount) +
                    Align4(sizeof(dtBVNode) * h.bvNodeCount) +
                    Align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    if (expected != static_cast<long>(data.size()))
        return fail("navigation data size does not match its header");
    const uint8_t* polys =
        data.data() + Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * h.vertCount);
    const uint8_t* details =
        polys + Align4(sizeof(dtPoly) * h.polyCount) + Align4(sizeof(dtLink) * h.maxLinkCount);
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, polys + i * sizeof(dtPoly), sizeof p);
        if (p.vertCount > DT_VERTS_PER_POLYGON) return fail("navigation data has a malformed polygon");
        for (int v = 0; v < p.vertCount; ++v)
            if (p.verts[v] >= h.vertCount) return fail("navigation data has a polygon outside its vertices");
        dtPolyDetail d;
        std::memcpy(&d, details + i * sizeof(dtPolyDetail), sizeof d);
        if (d.vertBase + d.vertCount > static_cast<unsigned>(h.detailVertCount) ||
            d.triBase + d.triCount > static_cast<unsigned>(h.detailTriCount))
            return fail("navigation data has a detail mesh outside its arrays");
    }
    return true;
}

// The builder gives a polygon the flag 1 << area, and Detour accepts it when that bit is in the
// include flags. kAllAreas (-1) becomes 0xffff and accepts all 16 areas, a mask of 1 accepts area
// 0 alone, and a mask of 0 accepts nothing.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}

Vector3 ToVec(const float* p) {
    return Vector3(p[0], p[1], p[2]);
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::FromData(std::vector<uint8_t> bytes, std::string* error) {
    if (!TileLooksSound(bytes, error)) return nullptr;
    // The constructor is private, so std::make_shared cannot be used. From here on an early return
    // destroys the object, and the destructor frees whatever was allocated.
    std::shared_ptr<NavMesh> nav(new NavMesh());
    nav->data = std::move(bytes);
    nav->mesh = dtAllocNavMesh();
    nav->query = dtAllocNavMeshQuery();
    if (!nav->mesh || !nav->query) {
        if (error) *error = "out of memory for the navigation mesh";
        return nullptr;
    }
    // We keep the bytes; Detour only reads them.
    dtStatus s = nav->mesh->init(nav->data.data(), static_cast<int>(nav->data.size()), 0);
    if (dtStatusFailed(s)) {
        if (error) *error = "Detour rejected the navigation data";
        return nullptr;
    }
    if (dtStatusFailed(nav->query->init(nav->mesh, kMaxQueryNodes))) {
        if (error) *error = "could not create the navigation query";
        return nullptr;
    }
    return nav;
}

// The query refers to the mesh, so it goes first. Both calls accept null, which a half-built
// object may hold, and the data vector is released only after this body has run.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

int NavMesh::PolygonCount() const {
    int n = 0;
    // Pointer to const, so that the public const overload of getTile is chosen; Detour's other
    // overload is private. Unused tile slots have no header.
    const dtNavMesh* m = mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

// Works in two stages: findPath gives the corridor of polygons from start to goal, then
// findStraightPath pulls a line tight through it and returns the corners.
bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    query->findNearestPoly(&from.x, kPointExtents, &filter, &startRef, startPt);
    query->findNearestPoly(&to.x, kPointExtents, &filter, &endRef, endPt);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus s = query->findPath(startRef, endRef, startPt, endPt, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(s) || npolys == 0) return false;
    // The second test catches a corridor that ends before the goal polygon, whatever the status
    // says.
    bool partial = dtStatusDetail(s, DT_PARTIAL_RESULT) || polys[npolys - 1] != endRef;
    if (partial) {
        float closest[3];
        // Moves the goal to the nearest point of the last polygon reached, so the corners end
        // where the corridor does.
        if (dtStatusSucceed(query->closestPointOnPoly(polys[npolys - 1], endPt, closest, nullptr)))
            std::memcpy(endPt, closest, sizeof closest);
    }
    float straight[kMaxPathPolys * 3];
    unsigned char flags[kMaxPathPolys];
    dtPolyRef refs[kMaxPathPolys];
    int nstraight = 0;
    s = query->findStraightPath(startPt, endPt, polys, npolys, straight, flags, refs, &nstraight,
                                kMaxPathPolys);
    if (dtStatusFailed(s) || nstraight == 0) return false;
    for (int i = 0; i < nstraight; ++i) path.corners.push_back(ToVec(&straight[i * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0)) return false;
    dtQueryFilter filter = FilterFor(areaMask);
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&point.x, ext, &filter, &ref, nearest);
    if (!ref) return false;
    Vector3 p = ToVec(nearest);
    float d = math::Distance(p, point);
    // The search box reaches further at its corners than along its axes: with a distance of 10 a
    // corner is about 17.3 away. This check cuts the box down to a sphere.
    if (d > maxDistance) return false;
    unsigned char area = 0;
    mesh->getPolyArea(ref, &area);
    // The normal is plain up, not the slope of the polygon. The mask is the area's bit, so area 3
    // gives 8.
    hit = {p, math::Up, d, 1 << area, true};
    return true;
}

bool NavMesh::FindClosestPoint(const Vector3& point, NavMeshHit& hit, int areaMask) const {
    return SamplePosition(point, 50.f, areaMask, hit);
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef startRef = 0;
    float startPt[3];
    query->findNearestPoly(&from.x, kPointExtents, &filter, &startRef, startPt);
    if (!startRef) {
        // A start off the mesh counts as blocked on the spot, at distance 0 and without a normal.
        hit = {from, Vector3(0.f), 0, 0, true};
        return true;
    }
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    query->raycast(startRef, startPt, &to.x, &filter, &t, normal, polys, &npolys, kMaxPathPolys);
    // Detour reports FLT_MAX when the ray gets to its end without meeting an edge.
    if (t == FLT_MAX) {
        hit = {to, Vector3(0.f), math::Distance(ToVec(startPt), to), 0, false};
        return false;
    }
    Vector3 s = ToVec(startPt);
    // t is the fraction of the way to the target: from 0 to 10 along x with t = 0.3 the hit is at
    // x = 3. The height comes from this straight line, not from the mesh surface.
    Vector3 p = s + (to - s) * t;
    hit = {p, ToVec(normal), math::Distance(s, p), 0, true};
    return true;
}

}  // namespace kestrel::engine
