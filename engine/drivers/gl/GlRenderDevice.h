#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/drivers/gl/GlProgram.h"
#include "engine/render/RenderDevice.h"

namespace kestrel::engine {

// Draws through OpenGL 3.3 core (or ES 3.0) on the context current when it is made. Meshes and
// textures are uploaded on first use and again when their version changes; GL state is cached so
// repeated draws with one material only change the model matrix.
class GlRenderDevice final : public RenderDevice {
public:
    // `present` shows the finished frame (the window's buffer swap); `keepAlive` holds whatever
    // owns the GL context (the window) until the device's GL objects are gone.
    explicit GlRenderDevice(std::function<void()> present, std::shared_ptr<void> keepAlive = nullptr);
    ~GlRenderDevice() override;

    // False (with Error()) when the shaders did not build; such a device draws nothing.
    bool Ok() const { return ok; }
    const std::string& Error() const { return error; }
    const char* Name() const override { return "gl"; }

    void BeginFrame(int width, int height, float resolutionScale, int msaaSamples) override;
    void DrawCamera(const CameraView& view) override;
    void DrawUi(const UiDrawList& list) override;
    void EndFrame(bool capture) override;
    bool LastCapture(PixelImage& out) const override;
    bool ReadRenderTarget(const Texture& target, PixelImage& out) override;

private:
    struct IndexRange {
        uint32_t offset = 0, count = 0;
    };
    struct GpuMesh {
        struct Vertex {
            float px, py, pz, nx, ny, nz, u, v;
            uint8_t r, g, b, a;
        };
        unsigned vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        std::vector<uint32_t> offsets, counts;
        int lastUsed = 0;
        // A sub-mesh's indices, or all of them for DrawItem::kWholeMesh; none when out of range.
        IndexRange Range(int subMesh) const;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
        int lastUsed = 0;
    };
    struct RenderTarget {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
    };
    struct OffscreenTarget {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
        bool colorIsTexture = false;
    };
    enum class Blend { Off, Alpha, Additive };

    bool BuildPrograms();
    void CreateDefaults();
    GpuMesh* Upload(const Mesh& mesh);
    static void DrawIndexed(IndexRange range);
    unsigned TextureId(const Texture* texture);
    RenderTarget* Target(const Texture& texture);
    void EnsureOffscreen(OffscreenTarget& t, int width, int height, int samples, bool textureColor);
    void DestroyOffscreen(OffscreenTarget& t);
    void EnsureShadowMap(int size);
    void DrawShadows(const CameraView& view);
    void DrawSky(const CameraView& view);
    void DrawMeshes(const CameraView& view, const std::vector<DrawItem>& items, bool transparent);
    void DrawDecals(const CameraView& view);
    void DrawBillboards(const CameraView& view);
    void DrawLabels(const CameraView& view);
    void BeginSprites(const CameraView& view, bool alphaTexture);
    void CompositeScene();
    void EvictUnused();

    void UseProgram(unsigned program);
    void SetBlend(Blend b);
    void SetDepth(bool test, bool write);
    void SetCull(bool cull);
    void BindTexture(int unit, unsigned texture);

    std::function<void()> present;
    std::shared_ptr<void> contextOwner;
    bool ok = false;
    std::string error;
    int frame = 0;
    int screenWidth = 1, screenHeight = 1;
    float scale = 1.f;
    int sceneWidth = 1, sceneHeight = 1;
    int maxSamples = 0;
    bool offscreenScene = false;
    bool composited = false;

    GlProgram lit, shadow, sky, sprite, ui;
    struct {
        int model, viewProj, normalMatrix, texST, shadowMatrix, tex, shadowMap, color, unlit, sunDir,
            sunColor, ambient, ground, pointPosRange, pointColor, pointCount, fogColor, fogParams, camPos,
            shadows, shadowTexel, worldUvScale, rim;
    } litU{};
    int shadowMvp = -1;
    struct {
        int invViewProj, camPos, top, horizon, ground, sunDir, sunColor;
    } skyU{};
    int spriteViewProj = -1, spriteTex = -1, spriteAlphaTex = -1;
    int uiScreen = -1, uiTex = -1, uiAlphaTex = -1;

    unsigned whiteTexture = 0, softDotTexture = 0, emptyVao = 0;
    unsigned shadowFbo = 0, shadowTexture = 0, dummyShadow = 0;
    int shadowSize = 0;
    unsigned dynamicVao = 0, dynamicVbo = 0;
    unsigned uiVao = 0, uiVbo = 0, uiIbo = 0;
    OffscreenTarget sceneTarget, resolveTarget;

    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<uint64_t, RenderTarget> targets;

    struct SpriteVertex {
        float x, y, z, u, v;
        uint8_t r, g, b, a;
    };
    std::vector<SpriteVertex> spriteVertices;
    std::vector<uint8_t> uploadScratch;
    std::vector<GpuMesh::Vertex> vertexScratch;
    std::vector<uint32_t> indexScratch;

    unsigned currentProgram = 0;
    Blend currentBlend = Blend::Off;
    bool depthTest = false, depthWrite = true, cullOn = false;
    unsigned boundTextures[4] = {0, 0, 0, 0};

    PixelImage captured;
    bool hasCapture = false;
};

}  // namespace kestrel::engine
