#pragma once

#include "engine/render/RenderDevice.h"

namespace kestrel::engine {

// For headless runs and tests: draws nothing, but a capture is a real picture of the screen size
// filled with the colour the last screen camera cleared to, so screenshots still work.
class NullRenderDevice final : public RenderDevice {
public:
    const char* Name() const override { return "null"; }
    bool ReadsDrawLists() const override { return false; }
    void BeginFrame(int width, int height, float resolutionScale, int msaaSamples) override;
    void DrawCamera(const CameraView& view) override;
    void DrawUi(const UiDrawList& list) override {}
    void EndFrame(bool capture) override;
    bool LastCapture(PixelImage& out) const override;
    bool ReadRenderTarget(const Texture& target, PixelImage& out) override;

private:
    int width = 0, height = 0;
    Color clearColor{0, 0, 0, 1};
    PixelImage captured;
    bool hasCapture = false;
};

}  // namespace kestrel::engine
