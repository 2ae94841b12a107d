#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace kestrel::engine {

class GameObject;
class Transform;

// Joins the static geometry of a map (hundreds of boxes, ramps, stairs) into a few meshes per
// material, with each part's colour baked into vertex colours, so the map costs a few draw calls.
// Large batches are cut into spatial cells so the camera can still skip what it does not see.
class StaticBatcher {
public:
    struct Batch {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };

    explicit StaticBatcher(float cellSize = 32.f) : cellSize(cellSize) {}

    void Add(const Mesh& mesh, const Matrix4x4& localToWorld, std::shared_ptr<Material> material,
             const Color& color = Color(1, 1, 1, 1));
    std::vector<Batch> Build() const;
    // Builds and puts each batch on a new child object of `parent` with a MeshRenderer.
    std::vector<GameObject*> BuildInto(Transform* parent) const;
    int PartCount() const { return parts; }

private:
    struct Key {
        uint64_t material;
        int64_t cell;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        std::shared_ptr<Material> material;
        MeshBuilder builder;
    };
    float cellSize;
    int parts = 0;
    std::map<Key, Entry> entries;
};

}  // namespace kestrel::engine
