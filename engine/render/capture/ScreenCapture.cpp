/*
 * Passes a screenshot path to the render service, if engine and service exist; true means only
 * that the request was handed over.
 */
#include "engine/render/capture/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"

namespace kestrel::engine {

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (!Engine::Exists()) return false;
    auto* render = Engine::Get().GetService<RenderService>();
    if (!render) return false;
    render->CaptureScreenshot(path);
    return true;
}

}  // namespace kestrel::engine
