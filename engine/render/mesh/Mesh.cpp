/*
 * Holds a mesh's vertex data and per-sub-mesh triangle lists, and raises the version on changes so
 * the renderer knows to upload again. Vertices must be set before triangles, because indices are
 * checked against the vertices present at that moment. Setting vertices or swapping contents also
 * refreshes the bounds, while normals are rebuilt only on request.
 */
#include "engine/render/mesh/Mesh.h"

#include <atomic>

namespace kestrel::engine {

namespace {
// Atomic, so meshes made on different threads still get distinct ids.
std::atomic<uint64_t> nextMeshId{1};
// Gives Triangles something that outlives the call to refer to when the slot does not exist.
const std::vector<uint32_t> kNoTriangles;

// Indices past the vertices would read out of bounds on the GPU: such triangles are dropped.
void DropTrianglesOutOfRange(std::vector<uint32_t>& indices, size_t vertexCount) {
    // An incomplete last triangle is cut off: 7 indices count as 6.
    size_t n = indices.size() - indices.size() % 3, kept = 0;
    for (size_t i = 0; i < n; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
        for (int k = 0; k < 3; ++k) indices[kept++] = indices[i + k];
    }
    indices.resize(kept);
}
}  // namespace

Mesh::Mesh() : id(nextMeshId++) {}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices = std::move(v);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals = std::move(n);
    Changed();
}

void Mesh::SetUvs(std::vector<Vector2> uv) {
    uvs = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<Color> c) {
    colors = std::move(c);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // Slots below the new count keep their triangles; a negative count acts as 0.
    subMeshes.resize(static_cast<size_t>(std::max(0, count)));
    Changed();
}

const std::vector<uint32_t>& Mesh::Triangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return kNoTriangles;
    return subMeshes[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    // Slots skipped over are left empty.
    if (subMesh >= SubMeshCount()) subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    DropTrianglesOutOfRange(indices, vertices.size());
    subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    Changed();
}

int Mesh::TriangleCount() const {
    size_t n = 0;
    for (const auto& s : subMeshes) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices.size(), Vector3(0.f));
    for (const auto& s : subMeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3 &a = vertices[s[i]], &b = vertices[s[i + 1]], &c = vertices[s[i + 2]];
            // Left unnormalised: its length is twice the face's area, so larger faces weigh more
            // in the sum.
            Vector3 f = glm::cross(b - a, c - a);
            n[s[i]] += f;
            n[s[i + 1]] += f;
            n[s[i + 2]] += f;
        }
    // Vertices with no face, or whose faces cancel out, point up instead of dividing by zero.
    for (auto& v : n) v = glm::length(v) > 0 ? glm::normalize(v) : Vector3(0, 1, 0);
    normals = std::move(n);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = engine::Bounds();
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = engine::Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    subMeshes.clear();
    bounds = engine::Bounds();
    Changed();
}

void Mesh::SwapContents(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv,
                        std::vector<Color>& c, std::vector<uint32_t>& triangles) {
    vertices.swap(v);
    normals.swap(n);
    uvs.swap(uv);
    colors.swap(c);
    subMeshes.resize(1);
    // Must follow the vertex swap, so the indices are tested against the new vertices.
    DropTrianglesOutOfRange(triangles, vertices.size());
    // The caller's vector receives the previous triangles of sub-mesh 0 as a buffer to reuse.
    subMeshes[0].swap(triangles);
    RecalculateBounds();
    Changed();
}

}  // namespace kestrel::engine
