#pragma once

#include "engine/core/Math.h"

namespace kestrel {

struct SpringSettings {
    float damping = 16;
    float stiffness = 169;
    float mass = 1;
    float speed = 1;

    static SpringSettings Default() { return {15, 150, 1, 1}; }
};

// A damped spring on a 3-vector, stepped with velocity Verlet at about 61 steps per second.
class Spring {
public:
    SpringSettings settings;
    engine::Vector3 initialVelocity{0.f};
    engine::Vector3 start{0.f};
    engine::Vector3 end{0.f};
    engine::Vector3 currentValue{0.f};
    engine::Vector3 currentVelocity{0.f};
    engine::Vector3 currentAcceleration{0.f};
    float stepSize = 1.f / 61.f;

    // Advances by one frame of `deltaTime` seconds and returns the current value.
    engine::Vector3 Evaluate(float deltaTime);
    // Pushes the rest point by `force` for the next `frames` evaluations.
    void AddHeldForce(const engine::Vector3& force, int frames);
    // Steps one frame of `deltaTime` takes (for tuning and tests).
    int StepsFor(float deltaTime) const;

private:
    bool isFirstEvaluate = true;
    int hFrames = 0;
    int heldFrames = 0;
    engine::Vector3 heldForce{0.f};
};

}  // namespace kestrel
