/*
 * Carries a single clear colour through the frame: BeginFrame resets it, each DrawCamera may
 * replace it, and EndFrame fills the capture with it when asked. The capture then stays until a
 * later frame is captured.
 */
#include "engine/render/NullRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSettings.h"

namespace kestrel::engine {

namespace {
uint8_t Byte(float v) {
    // Rounds to nearest after clamping: 0.5 becomes 127.5, then 128.
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

void FillImage(PixelImage& image, int w, int h, const Color& c) {
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    // Alpha is written as opaque whatever the colour's own alpha is.
    uint8_t px[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
    for (size_t i = 0; i < image.rgba.size(); i += 4) std::copy(px, px + 4, &image.rgba[i]);
}
}  // namespace

void NullRenderDevice::BeginFrame(int w, int h, float, int) {
    width = w;
    height = h;
    clearColor = {0, 0, 0, 1};
}

void NullRenderDevice::DrawCamera(const CameraView& view) {
    // Cameras drawing into a texture leave the screen's colour alone.
    if (view.target) return;
    // Depth and Nothing match neither test, so an overlay camera keeps the colour of the one
    // before it.
    if (view.clear == CameraClearFlags::SolidColor) clearColor = view.background;
    if (view.clear == CameraClearFlags::Skybox) clearColor = RenderSettings::Get().skyHorizon;
}

void NullRenderDevice::EndFrame(bool capture) {
    if (!capture) return;
    // At least one pixel, even for a zero-sized screen.
    FillImage(captured, std::max(1, width), std::max(1, height), clearColor);
    hasCapture = true;
}

bool NullRenderDevice::LastCapture(PixelImage& out) const {
    // Before the first capture `out` is left untouched.
    if (!hasCapture) return false;
    out = captured;
    return true;
}

bool NullRenderDevice::ReadRenderTarget(const Texture& target, PixelImage& out) {
    FillImage(out, target.Width(), target.Height(), {0, 0, 0, 1});
    return true;
}

}  // namespace kestrel::engine
