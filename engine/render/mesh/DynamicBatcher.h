#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/RenderTypes.h"

namespace kestrel::engine {

// Joins the small meshes of a frame that are drawn alike into one draw: a far body is a dozen
// draws of 12 triangles, and each draw costs the driver far more than its triangles. Vertices go
// into world space on the CPU exactly as the vertex stage would take them (positions by the model
// matrix, normals by its normal matrix, not renormalised), so the picture stays the same.
class DynamicBatcher {
public:
    // Larger meshes are drawn as they are: they are few, and a static batch is one draw already.
    static constexpr int kMaxMeshVertices = 512;
    // A run is cut at this many vertices, so one moving body rebuilds a small joined mesh and the
    // still map beside it keeps its own.
    static constexpr int kMaxJoinedVertices = 4096;

    // A new frame: the joined meshes of the last one are refilled (items pointing at them from
    // the last frame's lists see the new contents). A run of the same items as the last frame's
    // run in that place keeps its mesh as it is, so the device does not upload it again.
    void BeginFrame() { used = 0; }
    // Replaces each run of two or more adjacent joinable items with the same material (the lists
    // are sorted by material) by one item of a joined mesh with the identity model matrix.
    void Join(std::vector<DrawItem>& items);
    // Joined meshes made this frame.
    size_t JoinedCount() const { return used; }

private:
    // What a joined mesh was made from: the same parts in the same places make the same mesh.
    struct Part {
        uint64_t mesh = 0, version = 0;
        int subMesh = 0;
        Matrix4x4 model{1.f};
        bool operator==(const Part&) const = default;
    };
    struct Joined {
        std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
        std::vector<Part> parts;
    };

    static bool Joinable(const DrawItem& item);
    // The end of the run that starts at `first`.
    static size_t RunEnd(const std::vector<DrawItem>& items, size_t first);
    const Mesh& MeshFor(const std::vector<DrawItem>& items, size_t first, size_t end);
    void Append(const DrawItem& item);

    std::vector<Joined> meshes;
    size_t used = 0;
    // The run being joined; swapped into its mesh, which hands back last frame's buffers.
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    bool anyColor = false;
    std::vector<int32_t> remap;
};

}  // namespace kestrel::engine
