#pragma once

#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/ui/draw/UiDrawList.h"

namespace kestrel::engine {

// The drawing half of the renderer: GL on a real window, or the null device that draws nothing
// (the render service does all culling, sorting and counting, so both see the same frames).
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual const char* Name() const = 0;
    // False for a device that never reads a view's draw lists (renderers, lights, particles,
    // decals, labels): the service then builds them only when someone asks for the frame's views.
    virtual bool ReadsDrawLists() const { return true; }

    // Screen size in pixels; the 3D view may be drawn smaller (resolution scale) and MSAA'd.
    virtual void BeginFrame(int width, int height, float resolutionScale, int msaaSamples) = 0;
    virtual void DrawCamera(const CameraView& view) = 0;
    virtual void DrawUi(const UiDrawList& list) = 0;
    // Finishes the frame; with `capture` the finished picture is kept for LastCapture.
    virtual void EndFrame(bool capture) = 0;
    virtual bool LastCapture(PixelImage& out) const = 0;
    // The pixels a camera drew into a render texture.
    virtual bool ReadRenderTarget(const Texture& target, PixelImage& out) = 0;
};

}  // namespace kestrel::engine
