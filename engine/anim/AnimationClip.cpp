#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace kestrel::engine {

namespace {

float Blend(AnimationInterpolation mode, float u) {
    return mode == AnimationInterpolation::Smooth ? u * u * (3.f - 2.f * u) : u;
}

// Index of the key at or before `t` and the blend factor towards the next one.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, AnimationInterpolation mode, float t) {
    if (keys.size() < 2 || t <= keys.front().time) return {0, 0.f};
    if (t >= keys.back().time) return {keys.size() - 1, 0.f};
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    float span = keys[i + 1].time - keys[i].time;
    float u = span > 0 ? (t - keys[i].time) / span : 0.f;
    return {i, Blend(mode, u)};
}

}  // namespace

float AnimationClip::LocalTime(float playingTime, bool looping) const {
    if (duration <= 0) return 0;
    if (looping) {
        float t = std::fmod(playingTime, duration);
        return t < 0 ? t + duration : t;
    }
    return std::clamp(playingTime, 0.f, duration);
}

Vector3 AnimationClip::Sample(const AnimationTrack& track, float t) {
    if (track.keys.empty()) return Vector3(0.f);
    auto [i, u] = Locate(track.keys, track.interpolation, t);
    if (u == 0.f) return track.keys[i].value;
    return track.keys[i].value + (track.keys[i + 1].value - track.keys[i].value) * u;
}

float AnimationClip::Sample(const AnimationParameterCurve& curve, float t) {
    if (curve.keys.empty()) return 0;
    auto [i, u] = Locate(curve.keys, curve.interpolation, t);
    if (u == 0.f) return curve.keys[i].value;
    return curve.keys[i].value + (curve.keys[i + 1].value - curve.keys[i].value) * u;
}

Quaternion AnimationClip::SampleRotation(const AnimationTrack& track, float t) {
    return math::Euler(Sample(track, t));
}

}  // namespace kestrel::engine
