#pragma once
// A clip moves named child transforms, drives float parameters and raises events over time.
// Every transform value is relative to the transform's rest pose (its local values when the
// animator first bound it): position is added, rotation (Euler degrees) applied after the rest
// rotation, scale multiplied. So clips work on any rig that names its children alike.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace kestrel::engine {

enum class AnimationInterpolation { Linear, Smooth };
enum class AnimatedProperty { Position = 0, Rotation = 1, Scale = 2 };

struct AnimationKey3 {
    float time = 0;
    Vector3 value{0.f};
};

struct AnimationKey1 {
    float time = 0;
    float value = 0;
};

struct AnimationTrack {
    std::string path;  // relative to the animator's object ("Arms/Weapon"); empty is the object
    AnimatedProperty property = AnimatedProperty::Position;
    AnimationInterpolation interpolation = AnimationInterpolation::Linear;
    std::vector<AnimationKey3> keys;  // sorted by time
};

struct AnimationParameterCurve {
    std::string parameter;
    AnimationInterpolation interpolation = AnimationInterpolation::Linear;
    std::vector<AnimationKey1> keys;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    int intArgument = 0;
};

class AnimationClip : public Asset {
public:
    float duration = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationParameterCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time, authored order kept for equal times

    // Clip seconds for an unwrapped playing time: wrapped when `looping`, else held at the ends.
    float LocalTime(float playingTime, bool looping) const;

    // Value of a track or curve at clip seconds `t` (held before the first and after the last key).
    static Vector3 Sample(const AnimationTrack& track, float t);
    static float Sample(const AnimationParameterCurve& curve, float t);
    // A track's value as a rotation offset (its keys are Euler degrees).
    static Quaternion SampleRotation(const AnimationTrack& track, float t);
};

}  // namespace kestrel::engine
