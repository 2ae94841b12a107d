#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace kestrel::engine {

class Camera;
struct UiDrawList;

// Draws every enabled camera in its Render stage: cameras into render textures first, then the
// screen cameras by depth, each with its renderers culled (layer mask, exclusive camera, view
// frustum) and sorted, lights and shadows chosen; then the UI canvases on top. The device does
// the drawing (GL or null); the bookkeeping here is the same for both.
class RenderService final : public EngineService {
public:
    using UiSource = std::function<void(std::vector<const UiDrawList*>& lists)>;
    using WorldLabelSource = std::function<void(std::vector<WorldLabelDraw>& labels)>;

    explicit RenderService(std::unique_ptr<RenderDevice> device);
    ~RenderService() override;

    int Priority() const override { return 1000; }
    void Render() override;

    RenderDevice& Device() { return *device; }
    const FrameStats& Stats() const { return stats; }
    int FramesRendered() const { return framesRendered; }
    // CPU time of the last Render stage (culling, sorting and submitting to the device).
    double LastRenderSeconds() const { return lastRenderSeconds; }

    // Where the canvases' draw lists come from (the UI system).
    void SetUiSource(UiSource source) { uiSource = std::move(source); }
    // Where the camera-facing labels of the world come from (once per frame).
    void SetWorldLabelSource(WorldLabelSource source) { labelSource = std::move(source); }

    // Writes the picture of the frame being drawn (or of the next one, outside Render) to `path`
    // as PNG; failures are logged with the path.
    void CaptureScreenshot(std::string path);
    // Keeps the picture of every rendered frame from the `frame`-th on (counting from 1); 0 keeps
    // every frame, a negative number none.
    void KeepFrame(int frame) { keepFrame = frame; }
    bool SaveKeptFrame(const std::string& path, std::string& error) const;
    // A CPU copy (RGB8, rows top to bottom) of what a camera drew into a render texture.
    std::shared_ptr<Texture> ReadRenderTexture(const Texture& target);

    // The view that was built for a camera in the last frame (tests, benchmarks).
    const CameraView* LastView(const Camera* camera) const;

private:
    void BuildView(Camera& camera, CameraView& view);
    void CollectLights(CameraView& view);
    void CountView(const CameraView& view);

    std::unique_ptr<RenderDevice> device;
    UiSource uiSource;
    WorldLabelSource labelSource;
    std::vector<WorldLabelDraw> labels;
    FrameStats stats;
    int framesRendered = 0;
    double lastRenderSeconds = 0;
    int keepFrame = -1;
    std::vector<std::string> pendingCaptures;

    // Reused every frame so drawing allocates nothing once warmed up.
    std::vector<Camera*> cameras;
    std::vector<std::unique_ptr<CameraView>> views;
    std::vector<const UiDrawList*> uiLists;
};

}  // namespace kestrel::engine
