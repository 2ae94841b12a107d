#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string_view>

#include "engine/core/EngineService.h"

namespace kestrel::engine {
class Engine;
}

namespace kestrel::bench {

// Wall time of each stage of a frame, measured by two probe services that run first and last in
// every stage; the gaps between stages are the component hook lists and the end of the frame
// (frees, scene loads).
class FrameStageClock {
public:
    enum Stage {
        FrameStartServices,   // input, the autopilot, navigation crowd
        FixedStepServices,    // physics and collisions
        // Start, FixedUpdate and Update hooks: the engine has no seam between them.
        UpdateHooks,
        AfterUpdateServices,  // sequences, tweens
        AnimateServices,
        LateUpdateHooks,
        RenderServices,
        EndOfFrame,           // frees, scene loads, the loop itself
        kStageCount
    };
    static constexpr std::array<std::string_view, kStageCount> kNames = {
        "frame_start", "fixed_step", "hooks", "after_update", "animate", "late_hooks", "render", "end_of_frame"};

    // Adds the two probes to `engine`.
    void Install(engine::Engine& engine);
    void Reset() { seconds.fill(0); }
    double Seconds(Stage s) const { return seconds[s]; }
    double Total() const;

    // Called by the probes.
    void Mark(Stage nowEntering);

private:
    using Clock = std::chrono::steady_clock;
    std::array<double, kStageCount> seconds{};
    Stage current = EndOfFrame;
    Clock::time_point since = Clock::now();
};

}  // namespace kestrel::bench
