/*
 * Moves currentValue towards end plus a held force, splitting a long frame into substeps near
 * stepSize. Velocity and acceleration carry over between calls; start and initialVelocity are read
 * once, by the first Evaluate.
 */
#include "game/combat/motion/Spring.h"

#include <algorithm>

namespace kestrel {

using engine::Vector3;

// A new force replaces the one being held and restarts the count.
void Spring::AddHeldForce(const Vector3& force, int frames) {
    heldForce = force;
    heldFrames = frames;
    hFrames = 0;
}

int Spring::StepsFor(float deltaTime) const {
    float t = deltaTime * settings.speed;
    if (t <= 0) return 0;
    // A short frame takes h just under t, so t / h is at least 1. For t of 0.001 or less h is not
    // positive, and a single step is used.
    float h = t <= stepSize ? t - 0.001f : stepSize;
    if (h <= 0) return 1;
    return std::max(1, static_cast<int>(t / h));
}

Vector3 Spring::Evaluate(float deltaTime) {
    if (heldFrames > 0 && ++hFrames >= heldFrames) {
        heldFrames = 0;
        heldForce = Vector3(0.f);
    }
    if (isFirstEvaluate) {
        isFirstEvaluate = false;
        currentValue = start;
        currentVelocity = initialVelocity;
        currentAcceleration = Vector3(0.f);
    }
    const float t = deltaTime * settings.speed;
    const int n = StepsFor(deltaTime);
    // No elapsed time leaves the value unchanged, and so does a mass of zero or less, since the
    // mass is a divisor below.
    if (n == 0 || settings.mass <= 0) return currentValue;
    const float h = t <= stepSize ? t - 0.001f : stepSize;
    const Vector3 rest = end + heldForce;
    for (int i = 0; i < n; ++i) {
        // The last step takes what is left, so the steps add up to t: for t = 0.05, two steps of
        // 1/61 and one of about 0.0172.
        float step = i == n - 1 ? t - h * static_cast<float>(n - 1) : h;
        currentValue += currentVelocity * step + currentAcceleration * (step * step / 2);
        // Damping reads the velocity predicted for the step's end; with the velocity of its start
        // a 61-per-second step would halve the overshoot the damping ratio gives.
        Vector3 predicted = currentVelocity + currentAcceleration * step;
        Vector3 next = (-settings.damping * predicted - settings.stiffness * (currentValue - rest)) / settings.mass;
        currentVelocity += (currentAcceleration + next) * (step / 2);
        currentAcceleration = next;
    }
    return currentValue;
}

}  // namespace kestrel
