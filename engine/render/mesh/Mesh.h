#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/mesh/Bounds.h"

namespace kestrel::engine {

// Triangles in the object's own space. Each sub-mesh is drawn with the renderer's material of the
// same slot. Triangles wind clockwise seen from their front, so the face normal of (a, b, c) is
// cross(b - a, c - a). The renderer uploads the mesh again whenever its version changes.
class Mesh : public Asset {
public:
    Mesh();

    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector2>& Uvs() const { return uvs; }
    // Per-vertex colours, multiplied with the material colour; empty means white.
    const std::vector<Color>& Colors() const { return colors; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUvs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);

    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<uint32_t>& Triangles(int subMesh = 0) const;
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    int TriangleCount() const;

    // Smooth normals from the triangles (vertices shared by faces average them).
    void RecalculateNormals();
    void RecalculateBounds();
    const engine::Bounds& Bounds() const { return bounds; }

    // Drops everything (vertex data and sub-meshes).
    void Clear();
    // Takes the given vertex data and triangles (one sub-mesh) and hands the old buffers back for
    // the caller to refill, so a mesh rebuilt every frame allocates nothing once grown. Triangles
    // with an index past the vertices are dropped, as in SetTriangles.
    void SwapContents(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uvs,
                      std::vector<Color>& colors, std::vector<uint32_t>& triangles);

private:
    void Changed() { ++version; }

    uint64_t id;
    uint64_t version = 1;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<uint32_t>> subMeshes;
    engine::Bounds bounds;
};

}  // namespace kestrel::engine
