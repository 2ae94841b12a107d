/*
 * Builds the mesh of one solid with the occlusion baked into grey vertex colours. SolidSurfaceMesh
 * walks the solid's triangle list, tells quads from lone triangles and passes them to a
 * SurfaceWriter, whose arrays then move into the mesh. Quad first samples the light at the corners
 * of a grid, then sorts the cells into hidden, shaded and open, and last joins cells into
 * rectangles. Fewer vertices result where the light is even, while its changes near other solids
 * are kept.
 */
#include "game/world/surfaces/SolidSurfaceMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh/Mesh.h"
#include "game/world/SolidGeometry.h"
#include "game/world/surfaces/MapOcclusion.h"

namespace kestrel::world {

namespace {

// A side of 5 m gets 3 cells of about 1.67 m. Beyond 192 m the limit of 96 cells holds and the
// cells grow instead.
constexpr float kCellMetres = 2.f;
constexpr int kMaxCells = 96;  // per side of a face
// Leaves room for rounding only: a single blocked far probe already lowers the light to about
// 0.97.
constexpr float kOpenLight = 0.999f;
constexpr float kSameLight = 0.02f;

struct SurfaceWriter {
    const MapOcclusion& occlusion;
    int solid;
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Color> colors;
    std::vector<uint32_t> indices;

    // Looks 2 cm in front of the face. The solid itself is excepted so that it cannot hide its own
    // surface.
    bool Covered(const Vector3& p, const Vector3& n) const { return occlusion.Inside(p + n * 0.02f, solid); }

    uint32_t Vertex(const Vector3& p, const Vector3& n, float ao) {
        vertices.push_back(p);
        normals.push_back(n);
        colors.push_back({ao, ao, ao, 1.f});
        return uint32_t(vertices.size() - 1);
    }

    // a, b, c, d clockwise seen from the front. Cells in the open (no occlusion at any corner)
    // are joined into as few rectangles as possible; only cells near other solids stay small.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
        Vector3 n = engine::math::Normalized(glm::cross(b - a, c - a));
        int nu = std::clamp(int(std::ceil(glm::length(b - a) / kCellMetres)), 1, kMaxCells);
        int nv = std::clamp(int(std::ceil(glm::length(d - a) / kCellMetres)), 1, kMaxCells);
        auto at = [&](int i, int j) {
            float s = float(i) / float(nu), t = float(j) / float(nv);
            // Blends along a-b and d-c, then between the two, so i follows a to b and j follows a
            // to d.
            return glm::mix(glm::mix(a, b, s), glm::mix(d, c, s), t);
        };
        // A row has one more corner than cells: nu + 1 here, nu in the cell lookup below.
        auto corner = [&](int i, int j) { return size_t(j * (nu + 1) + i); };
        std::vector<float> light((nu + 1) * (nv + 1));
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) light[corner(i, j)] = occlusion.At(at(i, j), n);
        // Hidden and done cells are passed over when drawing; a cell turns done once a rectangle
        // takes it in, so it is not drawn twice.
        enum Cell : uint8_t { kHidden, kShaded, kOpen, kDone };
        std::vector<uint8_t> cells(size_t(nu * nv));
        auto cell = [&](int i, int j) -> uint8_t& { return cells[size_t(j * nu + i)]; };
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                bool open = light[corner(i, j)] >= kOpenLight && light[corner(i + 1, j)] >= kOpenLight &&
                            light[corner(i, j + 1)] >= kOpenLight && light[corner(i + 1, j + 1)] >= kOpenLight;
                // Only the centre decides whether a cell is hidden, so a partly covered cell with
                // a free centre is drawn whole. Hidden goes before open.
                cell(i, j) = Covered((at(i, j) + at(i + 1, j + 1)) * 0.5f, n) ? kHidden : open ? kOpen : kShaded;
            }
        // Vertices are made on first use and shared by the rectangles of this face; corners inside
        // a joined rectangle never become vertices. Other faces make their own, as their normals
        // may differ.
        std::vector<uint32_t> shared(light.size(), UINT32_MAX);
        auto vertex = [&](int i, int j) {
            uint32_t& slot = shared[corner(i, j)];
            if (slot == UINT32_MAX) slot = Vertex(at(i, j), n, light[corner(i, j)]);
            return slot;
        };
        auto rectangle = [&](int i0, int j0, int i1, int j1) {
            uint32_t p00 = vertex(i0, j0), p10 = vertex(i1, j0), p11 = vertex(i1, j1), p01 = vertex(i0, j1);
            // Both triangles keep the clockwise order of the face.
            indices.insert(indices.end(), {p00, p10, p11, p00, p11, p01});
        };
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                if (cell(i, j) == kShaded) {
                    // A run along u whose light does not change along it (the foot of a wall).
                    auto same = [&](int k, int row, int k0, int row0) {
                        // Compares with the start of the run, not the neighbour, so small steps
                        // cannot add up: in 0.90, 0.885, 0.87 the third is 0.03 off and ends the
                        // run.
                        return std::fabs(light[corner(k, row)] - light[corner(k0, row0)]) < kSameLight;
                    };
                    int w = 1, h = 1;
                    // Checks the new cell's corners on both rows. Light may differ between the
                    // rows, since the rectangle blends across them, but must stay nearly the same
                    // along the run.
                    while (i + w < nu && cell(i + w, j) == kShaded && same(i + w + 1, j, i, j) &&
                           same(i + w + 1, j + 1, i, j + 1) && same(i + w, j, i, j) && same(i + w, j + 1, i, j + 1))
                        ++w;
                    // Or a run along v (a wall's foot that runs the other way).
                    while (w == 1 && j + h < nv && cell(i, j + h) == kShaded && same(i, j + h + 1, i, j) &&
                           same(i + 1, j + h + 1, i + 1, j) && same(i, j + h, i, j) && same(i + 1, j + h, i + 1, j))
                        ++h;
                    for (int y = j; y < j + h; ++y)
                        for (int x = i; x < i + w; ++x) cell(x, y) = kDone;
                    rectangle(i, j, i + w, j + h);
                    continue;
                }
                if (cell(i, j) != kOpen) continue;
                int w = 1, h = 1;
                while (i + w < nu && cell(i + w, j) == kOpen) ++w;
                // The rectangle is widened first, then grows by whole rows of that width. A fully
                // open face of 5 by 3 cells ends as 2 triangles instead of 30.
                auto rowOpen = [&](int row) {
                    for (int k = i; k < i + w; ++k)
                        if (cell(k, row) != kOpen) return false;
                    return true;
                };
                while (j + h < nv && rowOpen(j + h)) ++h;
                for (int y = j; y < j + h; ++y)
                    for (int x = i; x < i + w; ++x) cell(x, y) = kDone;
                rectangle(i, j, i + w, j + h);
            }
    }

    // A lone triangle is not cut into cells: its light is sampled at the three corners only, and
    // its centre decides whether all of it is left out.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
        Vector3 n = engine::math::Normalized(glm::cross(b - a, c - a));
        if (Covered((a + b + c) / 3.f, n)) return;
        indices.insert(indices.end(), {Vertex(a, n, occlusion.At(a, n)), Vertex(b, n, occlusion.At(b, n)),
                                        Vertex(c, n, occlusion.At(c, n))});
    }
};

}  // namespace

std::shared_ptr<engine::Mesh> SolidSurfaceMesh(const MapDefinition& map, int solidIndex,
                                               const MapOcclusion& occlusion) {
    TriangleMesh shape = SolidGeometry(map.geometry[size_t(solidIndex)]).Triangles();
    SurfaceWriter w{occlusion, solidIndex, {}, {}, {}, {}};
    const auto& v = shape.vertices;
    const auto& t = shape.indices;
    // SolidGeometry writes quads as (q, q+1, q+2, q, q+2, q+3) and lone triangles as three.
    for (size_t i = 0; i + 2 < t.size();) {
        // Indices 4, 5, 6, 4, 6, 7 are a quad. The length check comes first, so the last triangles
        // are not read past the end.
        bool quad = i + 5 < t.size() && t[i + 3] == t[i] && t[i + 4] == t[i + 2] && t[i + 5] == t[i] + 3;
        if (quad) {
            // The sixth index is the fourth corner, the one the first triangle lacks.
            w.Quad(v[t[i]], v[t[i + 1]], v[t[i + 2]], v[t[i + 5]]);
            i += 6;
        } else {
            w.Triangle(v[t[i]], v[t[i + 1]], v[t[i + 2]]);
            i += 3;
        }
    }
    // A solid whose faces are all covered still gives a mesh, one without vertices.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(w.vertices));
    mesh->SetNormals(std::move(w.normals));
    mesh->SetColors(std::move(w.colors));
    mesh->SetTriangles(std::move(w.indices));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace kestrel::world
