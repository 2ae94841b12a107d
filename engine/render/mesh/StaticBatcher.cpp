/*
 * Sorts added parts into groups by material and by square cell on the XZ plane, merging each group
 * in its own MeshBuilder. Building only reads the groups, so parts may be added afterwards and the
 * next build contains old and new alike.
 */
#include "engine/render/mesh/StaticBatcher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/mesh/MeshRenderer.h"

namespace kestrel::engine {

void StaticBatcher::Add(const Mesh& mesh, const Matrix4x4& localToWorld, std::shared_ptr<Material> material,
                        const Color& color) {
    if (!material) material = std::make_shared<Material>();
    // The centre alone picks the cell, so a large part is never split and may reach past its cell.
    Vector3 centre = mesh.Bounds().Transformed(localToWorld).center;
    int64_t cx = int64_t(std::floor(centre.x / cellSize)), cz = int64_t(std::floor(centre.z / cellSize));
    // With 32-unit cells, x = -5 and z = 40 give cx = -1, cz = 1. The mask stops a negative cz
    // from flipping the cx half.
    Key key{material->Id(), (cx << 32) ^ (cz & 0xffffffff)};
    Entry& e = entries[key];
    if (!e.material) e.material = material;
    e.builder.Append(mesh, localToWorld, 0, color);
    ++parts;
}

std::vector<StaticBatcher::Batch> StaticBatcher::Build() const {
    std::vector<Batch> out;
    for (const auto& [key, e] : entries)
        if (!e.builder.Empty()) out.push_back({e.builder.Build(), e.material});
    return out;
}

std::vector<GameObject*> StaticBatcher::BuildInto(Transform* parent) const {
    std::vector<GameObject*> out;
    int i = 0;
    for (auto& b : Build()) {
        GameObject* go = GameObject::Create("Static Batch " + std::to_string(i++), parent);
        // Vertices are already in world space.
        go->GetTransform()->SetPositionAndRotation(Vector3(0.f), math::Identity());
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(b.mesh);
        r->SetSharedMaterial(b.material);
        out.push_back(go);
    }
    return out;
}

}  // namespace kestrel::engine
