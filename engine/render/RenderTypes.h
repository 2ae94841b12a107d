#pragma once
// What the render service hands a device for one camera: everything already culled and sorted,
// so the GL device only draws and the null device only counts.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Texture.h"
#include "engine/render/Camera.h"

namespace kestrel::engine {

class Mesh;
class Material;
struct UiDrawList;

struct DrawItem {
    static constexpr int kWholeMesh = -1;
    const Mesh* mesh = nullptr;
    int subMesh = 0;  // kWholeMesh: every sub-mesh in one draw (shadow casters)
    const Material* material = nullptr;
    Matrix4x4 model{1.f};
    float distance = 0;  // from the camera, for sorting
};

struct BillboardQuad {
    Vector3 center;
    float size;
    Color color;
};

// Particles of one system: one draw call.
struct BillboardBatch {
    const Texture* texture = nullptr;
    bool additive = true;
    uint32_t first = 0, count = 0;  // range in CameraView::billboards
};

struct DecalDraw {
    Matrix4x4 model{1.f};
    Color color;
    const Texture* texture = nullptr;
};

// Text (or any UI triangles) laid out in metres in a plane that faces the camera: x along the
// camera's right, y along its up, around `position`.
struct WorldLabelDraw {
    Vector3 position;
    const UiDrawList* mesh = nullptr;
};

struct PointLightData {
    Vector3 position;
    Color color;
    float intensity;
    float range;
};

struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 view{1.f}, projection{1.f};
    Vector3 position{0.f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    // Pixel rectangle in the target, bottom-left origin.
    int x = 0, y = 0, width = 1, height = 1;
    Texture* target = nullptr;  // none: the screen
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;

    std::vector<DrawItem> opaque;       // sorted by material, then mesh
    std::vector<DrawItem> transparent;  // far to near
    std::vector<DrawItem> shadowCasters;
    std::vector<BillboardQuad> billboards;
    std::vector<BillboardBatch> billboardBatches;
    std::vector<DecalDraw> decals;
    std::vector<WorldLabelDraw> labels;

    bool hasSun = false;
    Vector3 sunDirection{0, -1, 0};  // the way the light travels
    Color sunColor{1, 1, 1, 1};
    bool shadows = false;
    int shadowMapSize = 0;
    Matrix4x4 shadowViewProjection{1.f};
    PointLightData points[4];
    int pointCount = 0;

    void Clear() {
        opaque.clear();
        transparent.clear();
        shadowCasters.clear();
        billboards.clear();
        billboardBatches.clear();
        decals.clear();
        labels.clear();
        hasSun = false;
        shadows = false;
        pointCount = 0;
    }
};

struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;  // everything: shadows, sky, meshes, particles, decals, UI
    int meshDraws = 0;
    int shadowDraws = 0;
    int uiDraws = 0;
    int triangles = 0;
    int particles = 0;
};

// Pixels read back from the GPU or made by the null device: RGBA8, rows top to bottom.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace kestrel::engine
