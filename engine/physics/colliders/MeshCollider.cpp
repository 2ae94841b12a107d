/*
 * Checks and stores a triangle mesh, then bakes the object's scale into a copy that Bullet reads
 * in place. The setter triggers the rebuild through the base class.
 */
#include "engine/physics/colliders/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kestrel::engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// The checks come before the members are touched, so a rejected mesh leaves the previous one in
// use. An empty mesh is accepted.
bool MeshCollider::SetMesh(std::vector<Vector3> v, std::vector<uint32_t> idx) {
    if (idx.size() % 3 != 0) {
        LogError("MeshCollider on " + GetGameObject()->Name() + ": index count " +
                 std::to_string(idx.size()) + " is not a multiple of 3");
        return false;
    }
    for (uint32_t i : idx) {
        if (i >= v.size()) {
            LogError("MeshCollider on " + GetGameObject()->Name() + ": index " + std::to_string(i) +
                     " is outside the " + std::to_string(v.size()) + " vertices");
            return false;
        }
    }
    for (const Vector3& p : v) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            LogError("MeshCollider on " + GetGameObject()->Name() + ": a vertex is not a finite number");
            return false;
        }
    }
    vertices = std::move(v);
    indices = std::move(idx);
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    // Without triangles there is nothing to build a tree from, so an empty shape stands in.
    if (indices.empty()) return std::make_unique<btEmptyShape>();
    scaledVertices.clear();
    scaledVertices.reserve(vertices.size() * 3);
    for (const Vector3& p : vertices) {
        Vector3 s = p * scale;
        scaledVertices.insert(scaledVertices.end(), {s.x, s.y, s.z});
    }
    // The mesh interface below stores raw pointers into both arrays, so they are filled completely
    // first; growing them later would leave the shape reading freed memory.
    triangleIndices.assign(indices.begin(), indices.end());
    meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangleIndices.size() / 3), triangleIndices.data(),
        3 * static_cast<int>(sizeof(int)), static_cast<int>(vertices.size()), scaledVertices.data(),
        3 * static_cast<int>(sizeof(float)));
    // The shape does not own the mesh interface, which is why the collider holds it as a member.
    return std::make_unique<btBvhTriangleMeshShape>(meshInterface.get(), true);
}

}  // namespace kestrel::engine
