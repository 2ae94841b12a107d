#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/mesh/Mesh.h"

namespace kestrel::engine {

// Low-poly shapes made in code, and a builder that joins parts (each placed by a matrix, each in
// a sub-mesh of its own choice) into one mesh: a weapon from boxes and cylinders with one slot per
// paintable detail, a body with five slots. Shapes are centred on the origin unless noted; flat
// faces get their own vertices so edges stay sharp.
class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.f));
    // A box whose edges and corners are cut round by `bevel` metres (limbs that read as limbs).
    static std::shared_ptr<Mesh> ChamferedBox(const Vector3& size, float bevel);
    // A wedge over the box `size`: floor at y = -size.y/2, rising from the -Z edge to the top at +Z.
    static std::shared_ptr<Mesh> Ramp(const Vector3& size = Vector3(1.f));
    // `steps` steps filling the box `size`, climbing towards +Z.
    static std::shared_ptr<Mesh> Stairs(const Vector3& size = Vector3(1.f), int steps = 4);
    // Axis along Y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 16);
    // Axis along Y; `height` is the total height, caps included.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 12);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    // In the XZ plane facing +Y.
    static std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(10.f), int subdivisions = 1);
    // In the XY plane facing -Z (towards a camera looking along +Z): billboards and decals.
    static std::shared_ptr<Mesh> Quad(const Vector2& size = Vector2(1.f));

    // Appends every triangle of `part` (all its sub-meshes) transformed by `m` into `subMesh`.
    // A colour other than white is baked into the vertex colours.
    void Append(const Mesh& part, const Matrix4x4& m, int subMesh = 0,
                const Color& color = Color(1, 1, 1, 1));
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    bool Empty() const { return vertices.empty(); }
    std::shared_ptr<Mesh> Build() const;
    void Clear();

private:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<uint32_t>> subMeshes;
    bool anyColor = false;
};

}  // namespace kestrel::engine
