#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Window.h"

union SDL_Event;
struct SDL_Window;

namespace kestrel::engine {

struct WindowOptions {
    std::string title = "Kestrel";
    int width = 1334;
    int height = 750;
    bool fullscreen = false;
    bool resizable = true;
    // Rendering with no display at all (SDL's offscreen driver) is allowed: screenshot runs.
    bool allowOffscreen = false;
    bool vsync = true;
};

// The SDL window with its OpenGL context (3.3 core, or ES 3.0 where that is all there is). One
// exists per process at a time, since it owns SDL's video subsystem while it lives.
class SdlWindow final : public Window {
public:
    // None with a clear message when no display (or no GL) is available.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int DrawableWidth() const override { return drawableWidth; }
    int DrawableHeight() const override { return drawableHeight; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    float Dpi() const override { return dpi; }
    bool Offscreen() const { return offscreen; }
    const std::string& VideoDriver() const { return videoDriver; }
    const std::string& GlDescription() const { return glDescription; }

    void SwapBuffers() override;
    void SetCursorLocked(bool locked) override;
    bool CursorLocked() const override { return cursorLocked; }

    // The window's part of an event from the pump: resize and focus changes reach the listeners,
    // close sets QuitRequested.
    void HandleEvent(const SDL_Event& event);
    bool QuitRequested() const override { return quitRequested; }
    void RequestQuit() override { quitRequested = true; }
    void OnResize(std::function<void(int drawableWidth, int drawableHeight)> f) override {
        resizeListener = std::move(f);
    }
    void OnFocusLost(std::function<void()> f) override { focusListener = std::move(f); }

    // The open window, or none.
    static SdlWindow* Find();
    SDL_Window* Handle() const { return window; }

private:
    SdlWindow() = default;
    void RefreshSize();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    float dpi = 96.f;
    bool offscreen = false;
    bool cursorLocked = false;
    bool quitRequested = false;
    std::string videoDriver, glDescription;
    std::function<void(int, int)> resizeListener;
    std::function<void()> focusListener;
};

}  // namespace kestrel::engine
