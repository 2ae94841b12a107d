/*
 * Turns one solid (box, ramp or stairs) into triangles, collision boxes and height queries. Shapes
 * are built in the solid's own frame, centred on the origin with the low end of ramps and stairs
 * at -z, and ToWorld and ToLocal carry points across its yaw and centre. Box and stair triangles
 * come from the same boxes as the colliders, and Contains asks TopAt, so both follow the same
 * steps and slope.
 */
#include "game/world/SolidGeometry.h"

#include <array>
#include <cmath>

namespace kestrel::world {

namespace {

// The eight corners of a local box, by bit: x (1), y (2), z (4).
std::array<Vector3, 8> Corners(const LocalBox& b) {
    std::array<Vector3, 8> c;
    for (int i = 0; i < 8; ++i) {
        // Corner 6 is binary 110: low x, high y, high z. The face lists in AddBox and
        // LocalTriangles depend on this numbering.
        c[i] = b.center + 0.5f * Vector3((i & 1) ? b.size.x : -b.size.x, (i & 2) ? b.size.y : -b.size.y,
                                         (i & 4) ? b.size.z : -b.size.z);
    }
    return c;
}

void AddQuad(TriangleMesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // a, b, c, d clockwise seen from outside.
    auto base = static_cast<uint32_t>(m.vertices.size());
    // Each quad brings its own four vertices, split along the diagonal a-c; neighbouring faces
    // share none.
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(TriangleMesh& m, const Vector3& a, const Vector3& b, const Vector3& c) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

void AddBox(TriangleMesh& m, const std::array<Vector3, 8>& c) {
    AddQuad(m, c[2], c[6], c[7], c[3]);  // top (+y)
    AddQuad(m, c[0], c[1], c[5], c[4]);  // bottom
    AddQuad(m, c[0], c[2], c[3], c[1]);  // front (-z)
    AddQuad(m, c[5], c[7], c[6], c[4]);  // back (+z)
    AddQuad(m, c[4], c[6], c[2], c[0]);  // left (-x)
    AddQuad(m, c[1], c[3], c[7], c[5]);  // right (+x)
}

}  // namespace

void TriangleMesh::Append(const TriangleMesh& other) {
    // Taken before the vertices are added: with 4 vertices present, index 0 of `other` becomes 4.
    // `other` must be a different mesh, as it is read while this one grows.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

Vector3 SolidGeometry::ToWorld(const Vector3& local) const {
    // At yaw 90, s is 1 and c is 0, so local (0, 0, 1) lands at +1 on x from the centre.
    float r = solid.yaw * engine::math::kDeg2Rad, s = std::sin(r), c = std::cos(r);
    // Positive yaw turns +Z towards +X (a right turn seen from above).
    return solid.center + Vector3(local.x * c + local.z * s, local.y, -local.x * s + local.z * c);
}

Vector3 SolidGeometry::ToLocal(const Vector3& world) const {
    float r = solid.yaw * engine::math::kDeg2Rad, s = std::sin(r), c = std::cos(r);
    Vector3 d = world - solid.center;
    // The reverse rotation, after removing the centre: at yaw 90 an offset of (1, 0, 0) returns to
    // (0, 0, 1).
    return Vector3(d.x * c - d.z * s, d.y, d.x * s + d.z * c);
}

std::vector<LocalBox> SolidGeometry::Boxes() const {
    if (solid.shape == SolidShape::Box) return {LocalBox{Vector3(0.f), solid.size}};
    if (solid.shape == SolidShape::Ramp) return {};
    std::vector<LocalBox> boxes;
    // Each step is a box reaching down to the solid's bottom. With 4 steps, height 2 and depth 4,
    // the first is 0.5 high, centred at y -0.75 and z -1.5; the last is the full 2 high.
    float depth = solid.size.z / solid.steps, rise = solid.size.y / solid.steps;
    for (int i = 0; i < solid.steps; ++i) {
        float height = rise * (i + 1);
        boxes.push_back({Vector3(0, -solid.size.y * 0.5f + height * 0.5f, -solid.size.z * 0.5f + depth * (i + 0.5f)),
                         Vector3(solid.size.x, height, depth)});
    }
    return boxes;
}

TriangleMesh SolidGeometry::Triangles() const {
    TriangleMesh mesh = LocalTriangles();
    for (auto& v : mesh.vertices) v = ToWorld(v);
    return mesh;
}

TriangleMesh SolidGeometry::LocalTriangles() const {
    TriangleMesh local;
    if (solid.shape == SolidShape::Ramp) {
        // Corners 2 and 3, the upper front edge, stay unused, so a ramp has no front face.
        auto c = Corners({Vector3(0.f), solid.size});
        // The wedge keeps the bottom, the high back (+z) and the slope from the low front edge.
        AddQuad(local, c[0], c[6], c[7], c[1]);  // slope
        AddQuad(local, c[0], c[1], c[5], c[4]);  // bottom
        AddQuad(local, c[5], c[7], c[6], c[4]);  // back
        AddTriangle(local, c[4], c[6], c[0]);    // left side
        AddTriangle(local, c[1], c[7], c[5]);    // right side
    } else {
        for (const LocalBox& b : Boxes()) AddBox(local, Corners(b));
    }
    return local;
}

std::optional<float> SolidGeometry::TopAt(float x, float z) const {
    Vector3 p = ToLocal(Vector3(x, solid.center.y, z));
    Vector3 h = solid.size * 0.5f;
    // The edge still belongs to the footprint here, whereas Contains excludes it.
    if (std::fabs(p.x) > h.x || std::fabs(p.z) > h.z) return std::nullopt;
    float t = (p.z + h.z) / solid.size.z;  // 0 at the low front, 1 at the back
    switch (solid.shape) {
        case SolidShape::Box: return Top();
        case SolidShape::Ramp: return Bottom() + solid.size.y * t;
        case SolidShape::Stairs: {
            // With 4 steps, t = 0.6 gives step 2, whose top is three quarters of the height. At
            // the back edge t = 1 would give step 4, so min keeps it on the last step, 3.
            int step = std::min(solid.steps - 1, static_cast<int>(t * solid.steps));
            return Bottom() + solid.size.y * static_cast<float>(step + 1) / solid.steps;
        }
    }
    return std::nullopt;
}

bool SolidGeometry::Contains(const Vector3& point) const {
    Vector3 p = ToLocal(point);
    Vector3 h = solid.size * 0.5f;
    if (std::fabs(p.x) >= h.x || std::fabs(p.z) >= h.z) return false;
    auto top = TopAt(point.x, point.z);
    return top && point.y > Bottom() && point.y < *top;
}

}  // namespace kestrel::world
