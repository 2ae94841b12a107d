#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel::engine {

// Static triangles a navigation mesh is built from, in world space, with an area per triangle.
struct NavMeshGeometry {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<uint8_t> areas;     // one per triangle; empty means every triangle is walkable

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, uint8_t area = 0);
    // A box (all six faces), rotated about its centre.
    void AddBox(const Vector3& center, const Vector3& size,
                const Quaternion& rotation = Quaternion(1, 0, 0, 0), uint8_t area = 0);
    void Append(const NavMeshGeometry& other);
};

}  // namespace kestrel::engine
