/*
 * Answers spatial queries by wrapping each solid of the map in a temporary SolidGeometry and
 * merging the answers. Nothing is cached, so each call walks the whole list and sees the map as it
 * is now.
 */
#include "game/world/MapGeometry.h"

#include <algorithm>
#include <limits>

namespace kestrel::world {

TriangleMesh MapGeometry::StaticMesh() const {
    TriangleMesh mesh;
    for (const Solid& s : map.geometry) mesh.Append(SolidGeometry(s).Triangles());
    return mesh;
}

// With feet at y = 1 and the default step of 0.45, tops at 0, 1.2 and 3 give 1.2: 3 exceeds the
// limit of 1.45, and 1.2 beats 0.
std::optional<float> MapGeometry::GroundBelow(const Vector3& point, float stepUp) const {
    std::optional<float> best;
    for (const Solid& s : map.geometry) {
        auto top = SolidGeometry(s).TopAt(point.x, point.z);
        if (top && *top <= point.y + stepUp && (!best || *top > *best)) best = top;
    }
    return best;
}

bool MapGeometry::InsideAnySolid(const Vector3& point) const {
    return std::any_of(map.geometry.begin(), map.geometry.end(),
                       [&](const Solid& s) { return SolidGeometry(s).Contains(point); });
}

std::pair<Vector3, Vector3> MapGeometry::Bounds() const {
    // Without this, an empty map would return the inverted start values.
    if (map.geometry.empty()) return {Vector3(0.f), Vector3(0.f)};
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Solid& s : map.geometry) {
        for (const Vector3& v : SolidGeometry(s).Triangles().vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    }
    return {lo, hi};
}

}  // namespace kestrel::world
