#pragma once
// The parameter values of one Animator. Writes to a parameter the controller lacks (or of
// another type) are ignored; reads of one give 0 / false.

#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace kestrel::engine {

class AnimatorParameters {
public:
    // Takes the new controller's parameters. Values of parameters with the same name and type
    // survive (a damped float keeps its velocity too); the others start at their defaults.
    void Adopt(const AnimatorController* controller);

    int Count() const { return static_cast<int>(values.size()); }
    AnimatorParameterType Type(int index) const { return definitions[index]->type; }
    float Value(int index) const { return values[index]; }
    void SetValue(int index, float v) { values[index] = v; }
    // Index of a parameter of `type` (bools accept triggers' reads too), or -1.
    int Find(std::string_view name, AnimatorParameterType type) const;
    int FindByHash(int hash, AnimatorParameterType type) const;

    // Critically damped step towards `target` over about `dampTime` seconds.
    void Damp(int index, float target, float dampTime, float deltaTime);
    bool ConditionHolds(const AnimatorCondition& condition) const;

private:
    const AnimatorController* controller = nullptr;
    std::vector<const AnimatorParameter*> definitions;
    std::vector<float> values;
    std::vector<float> velocities;
};

}  // namespace kestrel::engine
