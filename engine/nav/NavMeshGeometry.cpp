/*
 * Grows an indexed triangle list by single triangles, boxes or whole other lists. Each addition
 * notes the vertex count first and offsets its new indices by it, so triangles already there keep
 * their vertices. The area list stays empty until an area is needed; it is then padded with zeros
 * for the older triangles and from there on holds one entry per triangle.
 */
#include "engine/nav/NavMeshGeometry.h"

namespace kestrel::engine {

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, uint8_t area) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    if (!areas.empty() || area != 0) {
        // The new triangle is already in indices, so the count less one pads only the older ones:
        // after two plain triangles, areas becomes {0, 0, area}.
        areas.resize(indices.size() / 3 - 1, 0);
        areas.push_back(area);
    }
}

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                             uint8_t area) {
    Vector3 h = size * 0.5f;
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the +x, +y and +z side, so corner 5 is (+x, -y, +z). The face
        // table relies on this numbering.
        Vector3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(center + rotation * corner);
    }
    // Faces wound so that Recast sees the top as walkable (counter-clockwise seen from outside
    // in Recast's frame).
    static const uint32_t faces[12][3] = {
        {2, 6, 7}, {2, 7, 3},  // top (+y)
        {0, 1, 5}, {0, 5, 4},  // bottom
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
    };
    if (!areas.empty() || area != 0) areas.resize(indices.size() / 3, 0);
    for (const auto& f : faces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
        if (!areas.empty() || area != 0) areas.push_back(area);
    }
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    auto base = static_cast<uint32_t>(vertices.size());
    // Taken before the indices grow, so that zeros pad only the triangles that were here first.
    int before = TriangleCount();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
    if (!areas.empty() || !other.areas.empty()) {
        areas.resize(before, 0);
        if (other.areas.empty())
            areas.resize(TriangleCount(), 0);
        else
            areas.insert(areas.end(), other.areas.begin(), other.areas.end());
    }
}

}  // namespace kestrel::engine
