/*
 * Replaces runs of adjacent small draws of one material by single draws of a joined world-space
 * mesh. Join asks RunEnd where each run stops, and MeshFor reuses or refills a mesh for it,
 * calling Append for each item. Slots are handed out in order from `used`, so BeginFrame must come
 * before a frame's first Join. The vertex buffers are shared by MeshFor and Append and are empty
 * between runs.
 */
#include "engine/render/mesh/DynamicBatcher.h"

namespace kestrel::engine {

bool DynamicBatcher::Joinable(const DrawItem& item) {
    return item.mesh && item.mesh->VertexCount() <= kMaxMeshVertices;
}

size_t DynamicBatcher::RunEnd(const std::vector<DrawItem>& items, size_t first) {
    const DrawItem& head = items[first];
    if (!Joinable(head)) return first + 1;
    bool whole = head.subMesh == DrawItem::kWholeMesh;
    int vertices = head.mesh->VertexCount();
    size_t end = first + 1;
    for (; end < items.size(); ++end) {
        const DrawItem& item = items[end];
        // Whole meshes are counted even when an item draws one sub-mesh, so the sum is an upper
        // bound. Eight meshes of 512 vertices just fit in 4096; a ninth starts the next run.
        if (item.material != head.material || (item.subMesh == DrawItem::kWholeMesh) != whole || !Joinable(item) ||
            vertices + item.mesh->VertexCount() > kMaxJoinedVertices)
            break;
        vertices += item.mesh->VertexCount();
    }
    return end;
}

void DynamicBatcher::Join(std::vector<DrawItem>& items) {
    size_t out = 0;
    for (size_t i = 0; i < items.size();) {
        size_t end = RunEnd(items, i);
        if (end - i < 2) {
            // out never passes i, so the list is compacted in place without losing unread items.
            items[out++] = items[i++];
            continue;
        }
        DrawItem joined{&MeshFor(items, i, end), 0, items[i].material, Matrix4x4(1.f), items[i].distance};
        items[out++] = joined;
        i = end;
    }
    items.resize(out);
}

const Mesh& DynamicBatcher::MeshFor(const std::vector<DrawItem>& items, size_t first, size_t end) {
    // Growing the list moves the Joined entries but not their heap-held meshes, so pointers in
    // items already joined stay valid.
    if (used == meshes.size()) meshes.emplace_back();
    Joined& joined = meshes[used++];
    bool same = joined.parts.size() == end - first;
    for (size_t k = first; k < end && same; ++k) {
        const DrawItem& item = items[k];
        same = joined.parts[k - first] == Part{item.mesh->Id(), item.mesh->Version(), item.subMesh, item.model};
    }
    // Returned untouched, the mesh keeps its version and needs no new upload.
    if (same) return *joined.mesh;
    joined.parts.clear();
    for (size_t k = first; k < end; ++k) {
        const DrawItem& item = items[k];
        joined.parts.push_back({item.mesh->Id(), item.mesh->Version(), item.subMesh, item.model});
        Append(item);
    }
    joined.mesh->SwapContents(vertices, normals, uvs, colors, triangles);
    // After the swap these hold the mesh's old contents; clearing keeps their capacity for the
    // next run.
    vertices.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    anyColor = false;
    return *joined.mesh;
}

void DynamicBatcher::Append(const DrawItem& item) {
    const Mesh& mesh = *item.mesh;
    const auto& pv = mesh.Vertices();
    const auto& pn = mesh.Normals();
    const auto& pu = mesh.Uvs();
    const auto& pc = mesh.Colors();
    // The first coloured item gives white to the vertices before it, keeping one colour per
    // vertex.
    if (!pc.empty() && !anyColor) {
        colors.assign(vertices.size(), Color(1, 1, 1, 1));
        anyColor = true;
    }
    const Matrix4x4& model = item.model;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    remap.assign(pv.size(), -1);
    auto add = [&](uint32_t index) {
        int32_t& to = remap[index];
        // A vertex is copied on first use and shared by later triangles of the same item; unused
        // ones are left out.
        if (to < 0) {
            to = int32_t(vertices.size());
            vertices.push_back(Vector3(model * Vector4(pv[index], 1.f)));
            // A missing normal is drawn as straight up in the mesh's space, as the device does.
            normals.push_back(normalMatrix * (index < pn.size() ? pn[index] : Vector3(0, 1, 0)));
            uvs.push_back(index < pu.size() ? pu[index] : Vector2(0.f));
            if (anyColor) colors.push_back(index < pc.size() ? pc[index] : Color(1, 1, 1, 1));
        }
        triangles.push_back(uint32_t(to));
    };
    int first = item.subMesh == DrawItem::kWholeMesh ? 0 : item.subMesh;
    int last = item.subMesh == DrawItem::kWholeMesh ? mesh.SubMeshCount() - 1 : item.subMesh;
    for (int s = first; s <= last; ++s) {
        const auto& t = mesh.Triangles(s);
        for (size_t k = 0; k + 2 < t.size(); k += 3) {
            // Checked before add, which indexes remap without a test of its own.
            if (t[k] >= pv.size() || t[k + 1] >= pv.size() || t[k + 2] >= pv.size()) continue;
            for (size_t j = k; j < k + 3; ++j) add(t[j]);
        }
    }
}

}  // namespace kestrel::engine
