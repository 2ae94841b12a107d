#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace kestrel::engine {

// The frame rate cap of windowed runs, per engine (the menu asks for 60; <= 0 is uncapped). Both
// act on the engine current on this thread.
struct Application {
    static constexpr int kDefaultTargetFrameRate = 60;
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

struct MainLoopOptions {
    // Simulated clock: every frame is `frameTime` long and frames run as fast as the CPU allows.
    bool headless = true;
    float frameTime = 1.f / 60.f;
    int frames = -1;  // -1: until quit
    // Headless: 0 runs frames as fast as the CPU allows; S > 0 paces them against the wall clock
    // so that game time runs at S times wall time (a client whose network is real).
    float pace = 0;
};

// Runs frames until `frames` are done or `quit` says so; returns the number of frames run.
int RunMainLoop(Engine& engine, const MainLoopOptions& options, const std::function<bool()>& quit = {});

}  // namespace kestrel::engine
