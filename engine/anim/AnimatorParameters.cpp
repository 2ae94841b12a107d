/*
 * Keeps values, damping velocities and definitions in parallel lists that share the controller's
 * parameter indexes. Callers turn a name or hash into an index with Find or FindByHash, check for
 * -1, and then read or write by that index without further checks. Adopt rebuilds the lists, so
 * indexes found before it may no longer fit.
 */
#include "engine/anim/AnimatorParameters.h"

#include <cmath>

namespace kestrel::engine {

void AnimatorParameters::Adopt(const AnimatorController* next) {
    std::vector<const AnimatorParameter*> nextDefinitions;
    std::vector<float> nextValues, nextVelocities;
    if (next) {
        for (const auto& p : next->parameters) {
            float value = p.defaultValue, velocity = 0;
            if (controller) {
                // The old controller is still read here, so it must stay alive until Adopt
                // returns.
                int old = controller->FindParameter(p.name);
                if (old >= 0 && definitions[old]->type == p.type) {
                    value = values[old];
                    velocity = velocities[old];
                }
            }
            // Points into the controller's own list, which must not be resized or destroyed while
            // these definitions are in use.
            nextDefinitions.push_back(&p);
            nextValues.push_back(value);
            nextVelocities.push_back(velocity);
        }
    }
    controller = next;
    definitions = std::move(nextDefinitions);
    values = std::move(nextValues);
    velocities = std::move(nextVelocities);
}

int AnimatorParameters::Find(std::string_view name, AnimatorParameterType type) const {
    if (!controller) return -1;
    int i = controller->FindParameter(name);
    return (i >= 0 && definitions[i]->type == type) ? i : -1;
}

int AnimatorParameters::FindByHash(int hash, AnimatorParameterType type) const {
    if (!controller) return -1;
    int i = controller->FindParameterByHash(hash);
    return (i >= 0 && definitions[i]->type == type) ? i : -1;
}

void AnimatorParameters::Damp(int index, float target, float dampTime, float deltaTime) {
    if (dampTime <= 0 || deltaTime <= 0) {
        // Without a usable time step the value jumps to the target, and the velocity is dropped so
        // later damping starts from standstill.
        values[index] = target;
        velocities[index] = 0;
        return;
    }
    values[index] = math::SmoothDamp(values[index], target, velocities[index], dampTime, deltaTime);
}

bool AnimatorParameters::ConditionHolds(const AnimatorCondition& c) const {
    float v = values[c.parameter];
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0;
        case AnimatorConditionMode::IfNot:
            return v == 0;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            // Both sides are rounded to whole numbers: 2.4 equals a threshold of 2, while 2.5
            // rounds to 3 and does not.
            return std::lround(v) == std::lround(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return std::lround(v) != std::lround(c.threshold);
    }
    return false;
}

}  // namespace kestrel::engine
