#pragma once

#include "engine/core/Math.h"

namespace kestrel::engine {

// The look of the world around the objects: ambient light, the sky gradient drawn by cameras that
// clear to the sky, and linear fog, per engine. Maps set them when they load.
struct RenderSettings {
    Color ambientLight{0.42f, 0.45f, 0.52f, 1.f};
    Color skyTop{0.30f, 0.52f, 0.85f, 1.f};
    Color skyHorizon{0.78f, 0.86f, 0.95f, 1.f};
    Color groundColor{0.36f, 0.34f, 0.31f, 1.f};
    bool fog = false;
    Color fogColor{0.78f, 0.86f, 0.95f, 1.f};
    float fogStart = 30.f;
    float fogEnd = 150.f;

    // The current engine's settings.
    static RenderSettings& Get();
    static void Reset() { Get() = RenderSettings(); }
};

}  // namespace kestrel::engine
