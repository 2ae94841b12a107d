#pragma once

#include "engine/render/RenderDevice.h"

namespace kestrel::test {

// A device that reads the draw lists as a window's does, so what exists only for the eye is
// made; it draws nothing.
class DrawingRenderDevice final : public engine::RenderDevice {
public:
    const char* Name() const override { return "drawing (test)"; }
    void BeginFrame(int, int, float, int) override {}
    void DrawCamera(const engine::CameraView&) override {}
    void DrawUi(const engine::UiDrawList&) override {}
    void EndFrame(bool) override {}
    bool LastCapture(engine::PixelImage&) const override { return false; }
    bool ReadRenderTarget(const engine::Texture&, engine::PixelImage&) override { return false; }
};

}  // namespace kestrel::test
