/*
 * Opens one SDL window with an OpenGL context, reports its sizes and turns SDL's window events
 * into listener calls. Open starts the video subsystem, rejects a driver that shows nothing unless
 * the options allow it, tries each GL version in turn, and at the end records the window in
 * `current`, where Find looks it up. The destructor clears that record and gives the context,
 * window and subsystem back. Sizes are kept both in window units and in drawable pixels, and
 * RefreshSize reads the two together.
 */
#include "engine/drivers/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/QuietStderr.h"

namespace kestrel::engine {

namespace {

// SDL's video subsystem is the process's: one window at a time.
SdlWindow* current = nullptr;

// A null name, which SDL gives when no video driver is active, does not count as displayless.
bool IsDisplayless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

const char* kNoDisplay = "no display found: set DISPLAY (or WAYLAND_DISPLAY) or run with --headless";

}  // namespace

SdlWindow* SdlWindow::Find() {
    return current;
}

// The caller owns the result. Each failure returns null with `error` filled in, and `current`
// stays unset, so a later call may try again.
std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (current) {
        error = "a window is already open";
        return nullptr;
    }
    // Touch must stay touch (no synthetic mouse) and the mouse must stay a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL 2 holds the screensaver off by default while video is active.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // An SDL_VIDEODRIVER set in the environment keeps its say; offscreen is chosen only when
    // nothing else names a display or a driver.
    if (!haveDisplay && options.allowOffscreen && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    int initResult = 0;
    {
        // Probing Wayland and X prints to stderr when they are missing; the error below says it.
        QuietStderr quiet;
        initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (initResult != 0) {
        error = haveDisplay
                    ? std::string("cannot open the display: ") + SDL_GetError() + "; run with --headless"
                    : kNoDisplay;
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks for the driver that really started, since SDL may pick one by itself.
    bool offscreen = IsDisplayless(driver);
    if (offscreen && !options.allowOffscreen) {
        // SDL fell back to drawing nowhere: a windowed run must not pretend to show a window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = kNoDisplay;
        return nullptr;
    }

    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->offscreen = offscreen;
    w->videoDriver = driver ? driver : "";
    // With high DPI allowed the drawable may exceed the window: 1334x750 units at scale 2 are
    // 2668x1500 pixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop variant keeps the current display mode, so the requested width and height do not
    // set the resolution.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    struct Attempt {
        int profile, major, minor;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const Attempt& a : attempts) {
        // GL attributes take effect when the window is created, so they are set first; the reset
        // drops those of the previous attempt.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        w->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
        if (!w->window) break;
        w->context = SDL_GL_CreateContext(w->window);
        if (w->context) break;
        // The window was made for this attempt's attributes, so the next attempt needs a new one.
        SDL_DestroyWindow(w->window);
        w->window = nullptr;
    }
    if (!w->window || !w->context) {
        error = std::string("cannot create an OpenGL 3.3 or ES 3.0 window: ") + SDL_GetError();
        if (w->window) SDL_DestroyWindow(w->window);
        w->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The swap interval and glGetString below act on the current context.
    SDL_GL_MakeCurrent(w->window, w->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString may return null, which std::string must not be built from.
    w->glDescription = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
    float ddpi = 0;
    // Without a usable answer from SDL the default of 96 stays.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        w->dpi = ddpi;
    w->RefreshSize();
    // Set last, so Find returns only a window whose context and sizes are ready.
    current = w.get();
    LogDebug("window: " + w->videoDriver + ", " + w->glDescription);
    return w;
}

SdlWindow::~SdlWindow() {
    if (current == this) current = nullptr;
    // Relative mouse mode belongs to SDL as a whole and would outlive the window.
    if (cursorLocked) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user shuts it down fully (its D-Bus connection included).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlWindow::RefreshSize() {
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    // Falls back to one pixel per window unit, so a missing drawable size does not reach the
    // callers as zero.
    if (drawableWidth <= 0 || drawableHeight <= 0) drawableWidth = width, drawableHeight = height;
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window);
}

void SdlWindow::SetCursorLocked(bool locked) {
    if (locked == cursorLocked) return;
    // The state is kept offscreen too, so CursorLocked answers the same with or without a real
    // mouse.
    cursorLocked = locked;
    if (!offscreen) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

// Closing only sets a flag; the window stays open until its owner destroys it.
void SdlWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        quitRequested = true;
        return;
    }
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            // One resize can arrive as both events. The second finds the drawable size unchanged,
            // so the listener is called once.
            int oldW = drawableWidth, oldH = drawableHeight;
            RefreshSize();
            if ((oldW != drawableWidth || oldH != drawableHeight) && resizeListener)
                resizeListener(drawableWidth, drawableHeight);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (focusListener) focusListener();
            break;
        default:
            break;
    }
}

}  // namespace kestrel::engine
