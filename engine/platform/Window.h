#pragma once

#include <functional>
#include <memory>
#include <string>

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
// exists at a time; it owns SDL's video subsystem while it lives.
class Window {
public:
    // None with a clear message when no display (or no GL) is available.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the GL drawable in pixels (differs from the window size on high-DPI screens).
    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    // Window size in the units of mouse coordinates.
    int Width() const { return width; }
    int Height() const { return height; }
    float Dpi() const { return dpi; }
    bool Offscreen() const { return offscreen; }
    const std::string& VideoDriver() const { return videoDriver; }
    const std::string& GlDescription() const { return glDescription; }

    void SwapBuffers();
    // Relative mouse mode: the cursor is hidden and held, motion arrives as deltas.
    void SetCursorLocked(bool locked);
    bool CursorLocked() const { return cursorLocked; }

    // Window events from the event pump: resize and focus changes reach the listeners, close
    // sets QuitRequested.
    void HandleEvent(const SDL_Event& event);
    bool QuitRequested() const { return quitRequested; }
    void RequestQuit() { quitRequested = true; }
    void OnResize(std::function<void(int drawableWidth, int drawableHeight)> f) {
        resizeListener = std::move(f);
    }
    void OnFocusLost(std::function<void()> f) { focusListener = std::move(f); }

    // The open window, or none.
    static Window* Current();
    SDL_Window* Handle() const { return window; }

private:
    Window() = default;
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
