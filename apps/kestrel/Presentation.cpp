#include "apps/kestrel/Presentation.h"

#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/drivers/gl/GlRenderDevice.h"
#include "engine/drivers/openal/OpenAlBackend.h"
#include "engine/drivers/sdl/SdlEventPump.h"
#include "engine/drivers/sdl/SdlWindow.h"
#include "engine/input/InputService.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/UiSources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace kestrel::app {

namespace {

// The engine's window and its event pump; the renderer holds the window too, so the GL context
// outlives the device's GL objects.
struct PresentationState {
    std::shared_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlEventPump> events;
};

PresentationState& State() { return engine::Engine::Get().State<PresentationState>(); }

void ApplyScreenSize(int width, int height) {
    engine::Screen::SetSize(width, height);
    engine::Canvas::SetScreenSize(width, height);
}

}  // namespace

bool InstallPresentation(engine::Engine& engine, const AppOptions& options, std::string& error) {
    engine::Engine::Scope scope(engine);
    // The UI services exist before the first frame so input and drawing can reach them.
    engine::UiSystem::Get();
    engine::EventSystem::Get();

    PresentationState& state = State();
    std::unique_ptr<engine::RenderDevice> device;
    int width = options.width, height = options.height;
    if (!options.headless) {
        engine::WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.fullscreen = options.fullscreen;
        // A screenshot run may draw with no display on purpose; a window people look at may not.
        wo.allowOffscreen = !options.screenshot.empty();
        wo.vsync = options.screenshot.empty();
        std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(wo, error);
        if (!window) return false;
        state.window = std::move(window);
        engine::SdlWindow* w = state.window.get();
        auto gl = std::make_unique<engine::GlRenderDevice>([w] { w->SwapBuffers(); }, state.window);
        if (!gl->Ok()) {
            error = "cannot start the renderer: " + gl->Error();
            state.window.reset();
            return false;
        }
        width = w->DrawableWidth();
        height = w->DrawableHeight();
        engine::Screen::SetDpi(w->Dpi());
        // Resizes come from the pump inside a frame of this engine.
        w->OnResize([](int dw, int dh) { ApplyScreenSize(dw, dh); });
        device = std::move(gl);
        state.events = std::make_unique<engine::SdlEventPump>(w);
    } else {
        device = std::make_unique<engine::NullRenderDevice>();
    }
    ApplyScreenSize(width, height);

    auto* render = engine.AddService(std::make_unique<engine::RenderService>(std::move(device)));
    render->SetUiSource(engine::UiSources::Canvases);
    render->SetWorldLabelSource(engine::UiSources::WorldLabels);
    if (!options.screenshot.empty()) render->KeepFrame(options.frames > 0 ? options.frames : 0);

    engine.AddService(std::make_unique<engine::InputService>(state.window.get(), state.events.get()));
    std::unique_ptr<engine::AudioBackend> sound;
    if (!options.headless) {
        std::string soundError;  // the service's one line says sound is off
        sound = engine::OpenAlBackend::Open(soundError);
    }
    engine::AudioService::Install(engine, std::move(sound));
    return true;
}

bool PresentationQuitRequested() {
    if (!engine::Engine::Exists()) return false;
    const auto& w = State().window;
    return w && w->QuitRequested();
}

bool SaveScreenshotIfAsked(const AppOptions& options, std::string& error) {
    if (options.screenshot.empty()) return true;
    auto* render =
        engine::Engine::Exists() ? engine::Engine::Get().GetService<engine::RenderService>() : nullptr;
    if (!render) {
        error = "cannot save " + options.screenshot + ": nothing was rendered";
        return false;
    }
    return render->SaveKeptFrame(options.screenshot, error);
}

void ShutdownPresentation() {
    // The renderer holds the window too; the GL context goes when the last holder lets go.
    if (!engine::Engine::Exists()) return;
    PresentationState& state = State();
    state.events.reset();
    state.window.reset();
}

}  // namespace kestrel::app
