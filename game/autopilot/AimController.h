#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/time/Random.h"

namespace kestrel {

// Turns the view towards a point as a person would: quick far from it, easing in near it, never
// faster than a bound, and off by an error that wanders and shrinks while the same target is held.
class AimController {
public:
    struct Settings {
        float maxTurnSpeed = 360;   // degrees per second
        float responsiveness = 8;   // share of the remaining angle closed per second
        float errorDegrees = 2.5f;  // aim error on a fresh target
        float settledError = 0.6f;  // once settled (a share of errorDegrees)
        float settleTime = 0.8f;    // seconds on one target to settle
        float errorRefresh = 0.3f;  // seconds between new error draws
    };

    explicit AimController(uint64_t seed);
    AimController(uint64_t seed, const Settings& settings);

    // The turn (degrees, x right, y up) for this frame from view direction `forward` at `eye`
    // towards `point`.
    engine::Vector2 Turn(const engine::Vector3& eye, const engine::Vector3& forward, const engine::Vector3& point,
                         float dt);
    // A new target: the error starts large again.
    void Retarget();

    // Compass yaw (0 along +Z, positive to the right) and pitch (positive up) of a direction.
    static float Yaw(const engine::Vector3& direction);
    static float Pitch(const engine::Vector3& direction);
    // Degrees between the view and the direction to `point`.
    static float AngleTo(const engine::Vector3& eye, const engine::Vector3& forward, const engine::Vector3& point);

private:
    void DrawError();

    Settings settings;
    engine::RandomGenerator random;
    engine::Vector2 error{0.f};
    float errorAge = 0;
    float timeOnTarget = 0;
};

}  // namespace kestrel
