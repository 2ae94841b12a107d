/*
 * Works out how much light reaches a point by probing for solids around it. The constructor stores
 * the world bounds of each solid and sorts the solids into a grid over x and z; Inside looks in
 * one grid cell, then at the bounds, then asks the exact shape; At weighs 18 such probes. Bounds,
 * buckets and map.geometry share one index, so the geometry must not change while this object is
 * in use.
 */
#include "game/world/surfaces/MapOcclusion.h"

#include <algorithm>
#include <cmath>

#include "game/world/SolidGeometry.h"

namespace kestrel::world {

MapOcclusion::MapOcclusion(const MapDefinition& m) : map(m) {
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Solid& s : map.geometry) {
        // The bounds of the turned box.
        float r = s.yaw * engine::math::kDeg2Rad;
        // A box 4 by 2 turned by 90 degrees gets ex = 1 and ez = 2.
        float ex = std::fabs(std::cos(r)) * s.size.x * 0.5f + std::fabs(std::sin(r)) * s.size.z * 0.5f;
        float ez = std::fabs(std::sin(r)) * s.size.x * 0.5f + std::fabs(std::cos(r)) * s.size.z * 0.5f;
        Vector3 e(ex, s.size.y * 0.5f, ez);
        lows.push_back(s.center - e);
        highs.push_back(s.center + e);
        lo = glm::min(lo, lows.back());
        hi = glm::max(hi, highs.back());
    }
    // The buckets stay empty, which Inside takes as no solids at all.
    if (map.geometry.empty()) return;
    origin = lo;
    columns = std::max(1, int(std::ceil((hi.x - lo.x) / kCell)));
    rows = std::max(1, int(std::ceil((hi.z - lo.z) / kCell)));
    buckets.resize(size_t(columns * rows));
    for (int i = 0; i < int(map.geometry.size()); ++i) {
        // The clamp catches the far edge: a map 8 m wide has 2 columns, yet its edge falls at
        // index 2. A solid enters every cell its bounds touch, so Inside needs to search just one.
        int x0 = std::clamp(int((lows[i].x - origin.x) / kCell), 0, columns - 1);
        int x1 = std::clamp(int((highs[i].x - origin.x) / kCell), 0, columns - 1);
        int z0 = std::clamp(int((lows[i].z - origin.z) / kCell), 0, rows - 1);
        int z1 = std::clamp(int((highs[i].z - origin.z) / kCell), 0, rows - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[size_t(z * columns + x)].solids.push_back(i);
    }
}

bool MapOcclusion::Inside(const Vector3& p, int except) const {
    if (buckets.empty()) return false;
    // Rounds down rather than towards zero, so a point just before the grid gets -1 and not cell
    // 0.
    int x = int(std::floor((p.x - origin.x) / kCell)), z = int(std::floor((p.z - origin.z) / kCell));
    if (x < 0 || z < 0 || x >= columns || z >= rows) return false;
    for (int i : buckets[size_t(z * columns + x)].solids) {
        if (i == except) continue;
        const Vector3 &lo = lows[size_t(i)], &hi = highs[size_t(i)];
        // Rejects cheaply before the exact test; a point on the bounds counts as outside.
        if (p.x <= lo.x || p.y <= lo.y || p.z <= lo.z || p.x >= hi.x || p.y >= hi.y || p.z >= hi.z) continue;
        if (SolidGeometry(map.geometry[size_t(i)]).Contains(p)) return true;
    }
    return false;
}

float MapOcclusion::At(const Vector3& point, const Vector3& normal) const {
    // Two rings of probes over the hemisphere, near and farther out; near ones weigh more.
    Vector3 n = engine::math::Normalized(normal);
    // The helper must not run nearly along n, or the cross product below would shrink towards
    // zero.
    Vector3 helper = std::fabs(n.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    Vector3 t = engine::math::Normalized(glm::cross(n, helper)), b = glm::cross(n, t);
    Vector3 start = point + n * 0.04f;
    float blocked = 0, total = 0;
    for (float reach : {0.5f, 1.4f}) {
        float weight = reach < 1.f ? 1.f : 0.6f;
        for (int k = 0; k < 8; ++k) {
            float a = float(k) * float(M_PI) / 4.f;
            // 0.5 and 0.866 are the sine and cosine of 30 degrees, so the probe has unit length
            // and rises 30 degrees above the surface.
            Vector3 dir = n * 0.5f + (t * std::cos(a) + b * std::sin(a)) * 0.866f;
            total += weight;
            if (Inside(start + dir * reach)) blocked += weight;
        }
        total += weight;
        if (Inside(start + n * reach)) blocked += weight;
    }
    // The total is 9 + 9 * 0.6 = 14.4. With three near and three far probes blocked, 4.8 / 14.4
    // leaves 2/3 open and a light of about 0.75.
    float open = 1.f - blocked / total;
    return kFloor + (1.f - kFloor) * std::pow(open, 1.5f);
}

}  // namespace kestrel::world
