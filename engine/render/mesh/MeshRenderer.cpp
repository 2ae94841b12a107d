/*
 * Keeps one material per slot beside a parallel flag list marking which slots already hold this
 * renderer's private clone. GetMaterial checks its slot against the material list alone and then
 * indexes both, so every setter must leave the two equally long. The renderer stays in
 * ComponentRegistry from OnEnable until OnDisable or destruction.
 */
#include "engine/render/mesh/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"

namespace kestrel::engine {

MeshRenderer::~MeshRenderer() {
    ComponentRegistry<MeshRenderer>::Remove(this);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials = std::move(m);
    ownMaterial.assign(materials.size(), false);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m, int slot) {
    if (slot < 0) return;
    if (slot >= MaterialCount()) {
        // Setting slot 3 on a renderer with one material grows both lists to four; slots 1 and 2
        // stay null.
        materials.resize(size_t(slot) + 1);
        ownMaterial.resize(size_t(slot) + 1, false);
    }
    materials[size_t(slot)] = std::move(m);
    // A cleared flag makes the next GetMaterial clone the new material instead of handing out the
    // shared one.
    ownMaterial[size_t(slot)] = false;
}

Material* MeshRenderer::GetMaterial(int slot) {
    if (slot < 0 || slot >= MaterialCount() || !materials[size_t(slot)]) return nullptr;
    if (!ownMaterial[size_t(slot)]) {
        materials[size_t(slot)] = materials[size_t(slot)]->Clone();
        ownMaterial[size_t(slot)] = true;
    }
    return materials[size_t(slot)].get();
}

std::vector<Material*> MeshRenderer::GetMaterials() {
    std::vector<Material*> out;
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(GetMaterial(i));
    return out;
}

Camera* MeshRenderer::ExclusiveCamera() const {
    return exclusiveCamera.Get();
}

void MeshRenderer::SetExclusiveCamera(Camera* camera) {
    exclusiveCamera.Reset(camera);
}

Bounds MeshRenderer::WorldBounds() const {
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!mesh) return Bounds(GetTransform()->Position(), Vector3(0.f));
    return mesh->Bounds().Transformed(GetTransform()->LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    ComponentRegistry<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() {
    ComponentRegistry<MeshRenderer>::Remove(this);
}

}  // namespace kestrel::engine
