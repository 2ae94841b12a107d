#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/colliders/Collider.h"

class btTriangleIndexVertexArray;

namespace kestrel::engine {

// Static triangle geometry (a map's level), in the object's local space. Always static: under a
// Rigidbody it is left out with a warning.
class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Three indices per triangle. Bad indices are rejected with an error line.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    bool ContainsPoint(const Vector3&) const override { return false; }
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return Vector3{0.f}; }
    bool IsConvex() const override { return false; }

private:
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    // The shape reads these arrays in place, so they live as long as the collider.
    mutable std::vector<float> scaledVertices;
    mutable std::vector<int> triangleIndices;
    mutable std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
};

}  // namespace kestrel::engine
