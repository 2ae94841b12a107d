#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/mesh/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/Mesh.h"

namespace kestrel::engine {

class Camera;

// Draws a mesh with one material per sub-mesh (slot). Materials are shared until GetMaterial asks
// for this renderer's own copy, which from then on is the slot's material: painting a weapon
// detail changes only that weapon.
class MeshRenderer final : public Component {
public:
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

    // A plainer stand-in with the same slots (no rounded edges, no small details), drawn when the
    // renderer's bounds cover less than `screenFraction` of the view's height, and always into the
    // shadow map, where the details never show.
    const std::shared_ptr<Mesh>& GetFarMesh() const { return farMesh; }
    float FarScreenFraction() const { return farScreenFraction; }
    void SetFarMesh(std::shared_ptr<Mesh> m, float screenFraction) {
        farMesh = std::move(m);
        farScreenFraction = screenFraction;
    }

    int MaterialCount() const { return static_cast<int>(materials.size()); }
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // Slot 0, or none.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m, int slot = 0);
    // This renderer's own copy of a slot's material (made on the first call); none for a slot
    // that does not exist or holds no material.
    Material* GetMaterial(int slot = 0);
    // Own copies of every slot.
    std::vector<Material*> GetMaterials();

    bool CastShadows() const { return castShadows; }
    void SetCastShadows(bool c) { castShadows = c; }
    // Drawn into the shadow map only, never seen: a coarse stand-in that casts the shadow of a
    // finely cut mesh (the map's occlusion-baked surfaces) at a fraction of its triangles.
    bool ShadowsOnly() const { return shadowsOnly; }
    void SetShadowsOnly(bool s) { shadowsOnly = s; }

    // Drawn only by `camera` (the first-person arms and weapon on the depth camera), never by
    // any other; none (the default) means every camera that does not draw exclusively.
    Camera* ExclusiveCamera() const;
    void SetExclusiveCamera(Camera* camera);

    // The mesh bounds in world space.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> farMesh;
    float farScreenFraction = 0;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> ownMaterial;
    Ref<Camera> exclusiveCamera;
    bool castShadows = true;
    bool shadowsOnly = false;
};

}  // namespace kestrel::engine
