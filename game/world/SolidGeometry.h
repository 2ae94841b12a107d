#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// Triangles in world space, clockwise seen from outside (front faces of the left-handed frame).
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    void Append(const TriangleMesh& other);
};

// An axis-aligned box in a solid's own frame (before its yaw), used for colliders.
struct LocalBox {
    Vector3 center{0.f};
    Vector3 size{1.f};
};

// The shape of one solid: its triangles, its collision boxes and the height of its top surface.
class SolidGeometry {
public:
    explicit SolidGeometry(const Solid& solid) : solid(solid) {}

    TriangleMesh Triangles() const;
    // The same in the solid's own frame (centre at the origin, before its yaw).
    TriangleMesh LocalTriangles() const;
    // Boxes and stairs as boxes; a ramp has none (its wedge needs the triangle mesh).
    std::vector<LocalBox> Boxes() const;
    // The walkable top at a world (x, z), none when (x, z) lies outside the footprint.
    std::optional<float> TopAt(float x, float z) const;
    float Bottom() const { return solid.center.y - solid.size.y * 0.5f; }
    float Top() const { return solid.center.y + solid.size.y * 0.5f; }
    // Strictly inside the solid's volume.
    bool Contains(const Vector3& point) const;

    Vector3 ToWorld(const Vector3& local) const;
    Vector3 ToLocal(const Vector3& world) const;

private:
    const Solid& solid;
};

}  // namespace kestrel::world
