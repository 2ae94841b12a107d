#pragma once

namespace kestrel::engine {

// The clock of the running engine, in game seconds (the game never changes the time scale).
struct TimeState {
    float time = 0;            // game time at the start of this frame
    float deltaTime = 0;       // this frame's length (the fixed step inside physics steps)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0;       // time of the current or last physics step
    float maximumDeltaTime = 1.f / 3.f;
    int frameCount = 0;
    bool inFixedStep = false;
    double realtimeSinceStartup = 0;
};

// Static view of the engine's clock for game code.
struct Time {
    static float time();
    static float deltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static int frameCount();
    static bool inFixedTimeStep();
};

}  // namespace kestrel::engine
