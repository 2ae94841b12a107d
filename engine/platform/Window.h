#pragma once

#include <functional>

namespace kestrel::engine {

// The window the game is shown in, as the services see it. The real one comes from the drivers
// (SdlWindow, with its OpenGL context); headless runs have none.
class Window {
public:
    virtual ~Window() = default;

    // Size of the drawable in pixels (differs from the window size on high-DPI screens).
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    // Window size in the units of mouse coordinates.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual float Dpi() const = 0;

    // Shows the finished frame.
    virtual void SwapBuffers() = 0;
    // Relative mouse mode: the cursor is hidden and held, motion arrives as deltas.
    virtual void SetCursorLocked(bool locked) = 0;
    virtual bool CursorLocked() const = 0;

    // Closing the window (or the platform asking to quit) sets QuitRequested.
    virtual bool QuitRequested() const = 0;
    virtual void RequestQuit() = 0;
    // Told when the drawable changes size, and when the window loses the focus.
    virtual void OnResize(std::function<void(int drawableWidth, int drawableHeight)> f) = 0;
    virtual void OnFocusLost(std::function<void()> f) = 0;
};

}  // namespace kestrel::engine
