#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace kestrel::engine {

// The application's frame rate cap for windowed runs (the menu asks for 60).
struct Application {
    static int targetFrameRate;  // <= 0: uncapped
};

struct MainLoopOptions {
    // Simulated clock: every frame is `frameTime` long and frames run as fast as the CPU allows.
    bool headless = true;
    float frameTime = 1.f / 60.f;
    int frames = -1;  // -1: until quit
};

// Runs frames until `frames` are done or `quit` says so; returns the number of frames run.
int RunMainLoop(Engine& engine, const MainLoopOptions& options, const std::function<bool()>& quit = {});

}  // namespace kestrel::engine
