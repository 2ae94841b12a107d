#include "engine/time/MainLoop.h"

#include <chrono>
#include <thread>

namespace kestrel::engine {

namespace {
struct FrameRateCap {
    int framesPerSecond = Application::kDefaultTargetFrameRate;
};
}  // namespace

int Application::TargetFrameRate() { return Engine::Get().State<FrameRateCap>().framesPerSecond; }

void Application::SetTargetFrameRate(int framesPerSecond) {
    Engine::Get().State<FrameRateCap>().framesPerSecond = framesPerSecond;
}

int RunMainLoop(Engine& engine, const MainLoopOptions& options, const std::function<bool()>& quit) {
    using clock = std::chrono::steady_clock;
    Engine::Scope scope(engine);  // `quit` asks about this engine too
    int frames = 0;
    auto last = clock::now();
    // Paced headless frames: when the wall clock should have reached the game time so far.
    auto paceStart = last;
    double paceSeconds = 0;
    while (options.frames < 0 || frames < options.frames) {
        if (quit && quit()) break;
        if (options.headless) {
            engine.Step(options.frameTime);
            if (options.pace > 0) {
                paceSeconds += options.frameTime / options.pace;
                const auto due = paceStart + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(paceSeconds));
                const auto now = clock::now();
                if (now < due) {
                    std::this_thread::sleep_until(due);
                } else if (now - due > std::chrono::milliseconds(250)) {
                    // Far behind (a slow machine, a long load): the game slows down rather than rushing to catch up.
                    paceStart = now;
                    paceSeconds = 0;
                }
            }
        } else {
            auto now = clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            engine.Step(frames == 0 ? options.frameTime : dt);
            const int cap = engine.State<FrameRateCap>().framesPerSecond;
            if (cap > 0) {
                auto budget = std::chrono::duration<double>(1.0 / cap);
                auto spent = clock::now() - now;
                if (spent < budget) std::this_thread::sleep_for(budget - spent);
            }
        }
        ++frames;
    }
    return frames;
}

}  // namespace kestrel::engine
