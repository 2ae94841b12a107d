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
    while (options.frames < 0 || frames < options.frames) {
        if (quit && quit()) break;
        if (options.headless) {
            engine.Step(options.frameTime);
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
