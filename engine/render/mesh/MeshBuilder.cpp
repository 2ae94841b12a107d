/*
 * Makes meshes in two ways: ready-made shapes, and parts joined into one mesh. The shape functions
 * work out corners or rows and feed them to a local ShapeWriter, which settles the winding, drops
 * degenerate triangles and hands over the mesh in Finish. Joining uses the builder's own arrays:
 * Append adds a transformed part to a sub-mesh, Build copies the result into a new Mesh, and Clear
 * empties the builder for another.
 */
#include "engine/render/mesh/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace kestrel::engine {

namespace {

// Collects vertices and triangles; every triangle is wound clockwise seen from the side its
// normals point to, whatever order the shape code gives.
struct ShapeWriter {
    // Parallel arrays: Vertex adds to all three at once, so one index addresses position, normal
    // and texture coordinate.
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> tri;

    uint32_t Vertex(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 f = glm::cross(v[b] - v[a], v[c] - v[a]);
        // The squared length is compared, so triangles with an area under about 5e-7 are dropped.
        if (glm::dot(f, f) < 1e-12f) return;  // degenerate (poles)
        // A face normal pointing against its corners' normals means the order is reversed;
        // swapping two corners turns it round.
        if (glm::dot(f, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
    }
    // A flat quad given corner by corner around its edge.
    void Quad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
              const Vector3& normal) {
        // Each quad gets four vertices of its own, so neighbouring faces keep separate normals and
        // the edges stay hard.
        uint32_t a = Vertex(p0, normal, {0, 0}), b = Vertex(p1, normal, {0, 1}),
                 c = Vertex(p2, normal, {1, 1}), d = Vertex(p3, normal, {1, 0});
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void FlatTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& normal) {
        // C++ leaves the order of these Vertex calls open, but each index still reaches its own
        // parameter.
        Triangle(Vertex(p0, normal, {0, 0}), Vertex(p1, normal, {0, 1}), Vertex(p2, normal, {1, 0}));
    }
    // An axis-aligned box from `lo` to `hi`.
    void Box(const Vector3& lo, const Vector3& hi) {
        Vector3 c[8];
        // Bit 0 of i picks x, bit 1 y and bit 2 z: corner 5 is (hi.x, lo.y, hi.z).
        for (int i = 0; i < 8; ++i)
            c[i] = Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        Quad(c[0], c[2], c[6], c[4], math::Left);
        Quad(c[1], c[3], c[7], c[5], math::Right);
        Quad(c[0], c[1], c[5], c[4], math::Down);
        Quad(c[2], c[3], c[7], c[6], math::Up);
        Quad(c[0], c[1], c[3], c[2], math::Back);
        Quad(c[4], c[5], c[7], c[6], math::Forward);
    }
    // Rows of a surface of revolution around Y: each row is (radius, y, normal's y-angle).
    void Revolution(const std::vector<Vector3>& rows, int segments) {
        // One column more than segments: the last repeats the first position with u 1 instead of
        // 0, so the texture closes without running backwards.
        int cols = segments + 1;
        uint32_t base = static_cast<uint32_t>(v.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (int s = 0; s <= segments; ++s) {
                float a = 2.f * float(M_PI) * float(s) / float(segments);
                float radius = rows[r].x, y = rows[r].y, lat = rows[r].z;
                Vector3 dir(std::cos(a), 0, std::sin(a));
                // An angle of 0 points straight out and +-pi/2 straight up or down.
                Vector3 normal = dir * std::cos(lat) + Vector3(0, std::sin(lat), 0);
                // The row fraction divides by rows - 1, so at least two rows are needed.
                Vertex(dir * radius + Vector3(0, y, 0), normal,
                       {float(s) / float(segments), float(r) / float(rows.size() - 1)});
            }
        for (size_t r = 0; r + 1 < rows.size(); ++r)
            for (int s = 0; s < segments; ++s) {
                // With 8 segments a row has 9 vertices, so row 1, segment 2 gives a = base + 11, b
                // = base + 12, c = base + 20 and d = base + 21.
                uint32_t a = base + uint32_t(r * cols + s), b = a + 1, c = a + uint32_t(cols), d = c + 1;
                // Where a row has shrunk to a pole, one of these two has no area and Triangle
                // drops it.
                Triangle(a, b, d);
                Triangle(a, d, c);
            }
    }
    void Disc(float radius, float y, const Vector3& normal, int segments) {
        uint32_t centre = Vertex({0, y, 0}, normal, {0.5f, 0.5f});
        uint32_t first = 0;
        for (int s = 0; s <= segments; ++s) {
            float a = 2.f * float(M_PI) * float(s) / float(segments);
            uint32_t i = Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, normal,
                                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            // The first rim point has no predecessor, so the fan starts with the second.
            if (s > 0) Triangle(centre, first, i);
            first = i;
        }
    }
    // Moves the arrays out, so a writer is good for one mesh. Vertices go first, because
    // SetTriangles drops indices past those already set.
    std::shared_ptr<Mesh> Finish() {
        auto m = std::make_shared<Mesh>();
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUvs(std::move(uv));
        m->SetTriangles(std::move(tri));
        return m;
    }
};

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size) {
    ShapeWriter w;
    w.Box(-size * 0.5f, size * 0.5f);
    return w.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::ChamferedBox(const Vector3& size, float bevel) {
    Vector3 h = size * 0.5f;
    // At most 95% of the smallest half size, so the flat faces never shrink to nothing: size (2,
    // 1, 4) with bevel 1 gives 0.475.
    float c = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}) * 0.95f);
    if (c <= 0.f) return Box(size);
    Vector3 in = h - Vector3(c);
    ShapeWriter w;
    // A corner of the cut box: on the face across `axis` (sign s), inset on the other two axes.
    auto point = [&](int axis, const Vector3& sign) {
        Vector3 p = in * sign;
        // For a cube of size 2 with bevel 0.25, axis 0 and signs (1, 1, 1) give (1, 0.75, 0.75).
        p[axis] = h[axis] * sign[axis];
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order: for y they are z and x.
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.f, 1.f}) {
            // The flat face, inset by the bevel.
            Vector3 sign(1.f), n(0.f);
            n[axis] = s;
            auto corner = [&](float su, float sv) {
                Vector3 k(0.f);
                k[axis] = s, k[u] = su, k[v] = sv;
                return point(axis, k);
            };
            w.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
            // The slanted strip along the edge this face shares with the +-u face.
            for (float su : {-1.f, 1.f}) {
                // Only the u side is taken, not v: the axis pairs x-y, y-z and z-x then cover each
                // of the twelve edges once.
                Vector3 k0(0.f), k1(0.f);
                k0[axis] = s, k0[u] = su, k0[v] = -1;
                k1 = k0, k1[v] = 1;
                Vector3 edgeNormal(0.f);
                edgeNormal[axis] = s, edgeNormal[u] = su;
                // Two points lie on this face and two on the u face, with the same signs; the
                // normal is halfway between the two faces.
                w.Quad(point(axis, k0), point(axis, k1), point(u, k1), point(u, k0), math::Normalized(edgeNormal));
            }
        }
    }
    // The eight corner triangles.
    for (int i = 0; i < 8; ++i) {
        Vector3 k(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        // The three points are where this corner meets its x, y and z faces.
        w.FlatTriangle(point(0, k), point(1, k), point(2, k), math::Normalized(k));
    }
    return w.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Ramp(const Vector3& size) {
    ShapeWriter w;
    Vector3 h = size * 0.5f;
    Vector3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
    Vector3 tl(-h.x, h.y, h.z), tr(h.x, h.y, h.z);
    w.Quad(bl, br, fr, fl, math::Down);
    w.Quad(fl, fr, tr, tl, math::Forward);
    // The slope rises from the low edge at -z to the high one at +z. Its normal is at right angles
    // to (0, size.y, size.z): height 3 and depth 4 give (0, 0.8, -0.6).
    w.Quad(bl, br, tr, tl, glm::normalize(Vector3(0, size.z, -size.y)));
    w.FlatTriangle(bl, fl, tl, math::Left);
    w.FlatTriangle(br, fr, tr, math::Right);
    return w.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Stairs(const Vector3& size, int steps) {
    steps = std::max(1, steps);
    ShapeWriter w;
    Vector3 h = size * 0.5f;
    // Each step is a full box standing on the bottom. For size (1, 2, 4) and 4 steps, depth is 1
    // and rise 0.5, so the third box spans z 0 to 1 and y -1 to 0.5.
    float depth = size.z / float(steps), rise = size.y / float(steps);
    for (int i = 0; i < steps; ++i)
        w.Box({-h.x, -h.y, -h.z + depth * float(i)},
              {h.x, -h.y + rise * float(i + 1), -h.z + depth * float(i + 1)});
    return w.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    ShapeWriter w;
    float h = height * 0.5f;
    // The side's normals are level. The discs add rim vertices of their own with upright normals,
    // which keeps the rim sharp.
    w.Revolution({{radius, -h, 0.f}, {radius, h, 0.f}}, segments);
    w.Disc(radius, h, math::Up, segments);
    w.Disc(radius, -h, math::Down, segments);
    return w.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments) {
    segments = std::max(3, segments);
    // Height includes both caps: height 2 and radius 0.5 leave a half length of 0.5. A height
    // under twice the radius gives a plain sphere of that radius.
    float straight = std::max(0.f, height * 0.5f - radius);
    int quarter = std::max(2, segments / 4);
    std::vector<Vector3> rows;
    for (int i = quarter; i >= 0; --i) {  // top cap, pole to equator
        float lat = float(M_PI) * 0.5f * float(i) / float(quarter);
        rows.push_back({radius * std::cos(lat), straight + radius * std::sin(lat), lat});
    }
    // The equator appears in both caps, at +straight and -straight, and the strip between these
    // two rows is the cylinder wall. When straight is 0 that strip has no area and is dropped.
    for (int i = 0; i <= quarter; ++i) {  // bottom cap, equator to pole
        float lat = -float(M_PI) * 0.5f * float(i) / float(quarter);
        rows.push_back({radius * std::cos(lat), -straight + radius * std::sin(lat), lat});
    }
    ShapeWriter w;
    w.Revolution(rows, segments);
    return w.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Vector3> rows;
    for (int i = 0; i <= rings; ++i) {
        // From pole to pole: 4 rings give 90, 45, 0, -45 and -90 degrees.
        float lat = float(M_PI) * (0.5f - float(i) / float(rings));
        rows.push_back({radius * std::cos(lat), radius * std::sin(lat), lat});
    }
    ShapeWriter w;
    w.Revolution(rows, segments);
    return w.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Plane(const Vector2& size, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    ShapeWriter w;
    int n = subdivisions;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            // Vertices are shared between cells: 2 subdivisions make 9 vertices and 8 triangles,
            // centred on the origin.
            float u = float(i) / float(n), t = float(j) / float(n);
            w.Vertex({(u - 0.5f) * size.x, 0, (t - 0.5f) * size.y}, math::Up, {u, t});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            uint32_t a = uint32_t(j * (n + 1) + i), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
            w.Triangle(a, b, d);
            w.Triangle(a, d, c);
        }
    return w.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Quad(const Vector2& size) {
    ShapeWriter w;
    Vector2 h = size * 0.5f;
    // Texture rows run top to bottom, so v 0 belongs on the upper edge. ShapeWriter::Quad would
    // give it to the first corner, here a lower one.
    uint32_t a = w.Vertex({-h.x, -h.y, 0}, math::Back, {0, 1}),
             b = w.Vertex({-h.x, h.y, 0}, math::Back, {0, 0}),
             c = w.Vertex({h.x, h.y, 0}, math::Back, {1, 0}),
             d = w.Vertex({h.x, -h.y, 0}, math::Back, {1, 1});
    w.Triangle(a, b, c);
    w.Triangle(a, c, d);
    return w.Finish();
}

// All sub-meshes of the part go into the one slot `subMesh`; a negative slot adds nothing.
void MeshBuilder::Append(const Mesh& part, const Matrix4x4& m, int subMesh, const Color& color) {
    if (subMesh < 0) return;
    if (subMesh >= int(subMeshes.size())) subMeshes.resize(size_t(subMesh) + 1);
    bool tinted = color != Color(1, 1, 1, 1) || !part.Colors().empty();
    // The first tinted part gives white to all vertices before it. This must precede adding the
    // new ones, which push their own colours.
    if (tinted && !anyColor) {
        colors.assign(vertices.size(), Color(1, 1, 1, 1));
        anyColor = true;
    }
    // Taken before the part's vertices are added: with 24 present, the part's index 3 becomes 27.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling; they
    // are renormalised below because it can change their length.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto& pv = part.Vertices();
    const auto& pn = part.Normals();
    const auto& pu = part.Uvs();
    const auto& pc = part.Colors();
    for (size_t i = 0; i < pv.size(); ++i) {
        vertices.push_back(Vector3(m * Vector4(pv[i], 1.f)));
        normals.push_back(i < pn.size() ? math::Normalized(normalMatrix * pn[i]) : Vector3(0, 1, 0));
        uvs.push_back(i < pu.size() ? pu[i] : Vector2(0.f));
        // Once colours are in use, plain parts add them too, so there stays one colour per vertex.
        if (anyColor) {
            Color c = i < pc.size() ? pc[i] : Color(1, 1, 1, 1);
            colors.push_back({c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a});
        }
    }
    // A mirroring matrix turns the winding over; keep faces facing out.
    bool flip = glm::determinant(glm::mat3(m)) < 0;
    auto& out = subMeshes[size_t(subMesh)];
    for (int s = 0; s < part.SubMeshCount(); ++s) {
        const auto& t = part.Triangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            out.push_back(base + t[i]);
            out.push_back(base + t[flip ? i + 2 : i + 1]);
            out.push_back(base + t[flip ? i + 1 : i + 2]);
        }
    }
}

// Copies the arrays, so the builder can take more parts and build again.
std::shared_ptr<Mesh> MeshBuilder::Build() const {
    auto m = std::make_shared<Mesh>();
    m->SetVertices(vertices);
    m->SetNormals(normals);
    m->SetUvs(uvs);
    // Left empty when no part was tinted, which a Mesh treats as white.
    if (anyColor) m->SetColors(colors);
    m->SetSubMeshCount(int(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i) m->SetTriangles(subMeshes[i], int(i));
    return m;
}

void MeshBuilder::Clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    subMeshes.clear();
    anyColor = false;
}

}  // namespace kestrel::engine
