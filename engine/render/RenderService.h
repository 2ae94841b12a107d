#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/render/mesh/DynamicBatcher.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace kestrel::engine {

class Camera;
struct UiDrawList;

// Draws every enabled camera in its Render stage: cameras into render textures first, then the
// screen cameras by depth, each with its renderers culled (layer mask, exclusive camera, view
// frustum) and sorted, lights and shadows chosen; then the UI canvases on top. A camera that a
// later one paints over entirely is skipped; small meshes drawn alike are joined into one draw. The device does
// the drawing (GL or null); the bookkeeping here is the same for both. A device that draws no
// scene gets the views' draw lists built only when Stats or LastView asks, from the scene as it
// stands then.
class RenderService final : public EngineService {
public:
    // Brings the canvases' layout up to date for this frame and, given `lists`, adds their draw
    // lists.
    using UiSource = std::function<void(std::vector<const UiDrawList*>* lists)>;
    using WorldLabelSource = std::function<void(std::vector<WorldLabelDraw>& labels)>;

    explicit RenderService(std::unique_ptr<RenderDevice> device);
    ~RenderService() override;

    int Priority() const override { return 1000; }
    void Render() override;

    RenderDevice& Device() { return *device; }
    const FrameStats& Stats() const;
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
    void SetUpView(Camera& camera, CameraView& view) const;
    void MarkCoveredViews();
    void FillDrawLists(Camera& camera, CameraView& view) const;
    void CollectLights(CameraView& view) const;
    void CountView(const CameraView& view) const;
    // Builds the draw lists Render left for later, once per frame.
    void FinishViews() const;
    void GatherUi() const;

    std::unique_ptr<RenderDevice> device;
    UiSource uiSource;
    WorldLabelSource labelSource;
    mutable std::vector<WorldLabelDraw> labels;
    mutable FrameStats stats;
    mutable bool viewsPending = false;
    int framesRendered = 0;
    double lastRenderSeconds = 0;
    int keepFrame = -1;
    std::vector<std::string> pendingCaptures;

    // Reused every frame so drawing allocates nothing once warmed up.
    std::vector<Camera*> cameras;
    std::vector<Ref<Camera>> cameraRefs;  // the same cameras, safe to use after the frame
    std::vector<std::unique_ptr<CameraView>> views;
    std::vector<uint8_t> covered;  // per camera: a later one paints over all of it
    mutable std::vector<const UiDrawList*> uiLists;
    mutable DynamicBatcher batcher;  // small meshes drawn alike, one draw per run
};

}  // namespace kestrel::engine
