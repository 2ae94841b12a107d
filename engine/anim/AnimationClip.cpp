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

bool IsPositiveZero(float v) {
    return v == 0.f && !std::signbit(v);
}

// math::Euler, bit for bit, without the work for axes whose angle is +0 (most tracks turn about
// one or two axes): angleAxis(+0, axis) is exactly the identity. With one axis left (not -0) and
// a positive cosine, the products with the identity only turn the zero parts into +0.
Quaternion EulerSkippingZeroAxes(const Vector3& degrees) {
    bool x = !IsPositiveZero(degrees.x), y = !IsPositiveZero(degrees.y), z = !IsPositiveZero(degrees.z);
    if (x + y + z == 1) {
        float angle = x ? degrees.x : y ? degrees.y : degrees.z;
        Quaternion q = glm::angleAxis(angle * math::kDeg2Rad, x ? math::Right : y ? math::Up : math::Forward);
        if (q.w > 0 && angle != 0.f) return Quaternion(q.w, x ? q.x : 0.f, y ? q.y : 0.f, z ? q.z : 0.f);
    }
    auto turn = [](bool turns, float angle, const Vector3& axis) {
        return turns ? glm::angleAxis(angle * math::kDeg2Rad, axis) : Quaternion(1, 0, 0, 0);
    };
    return turn(y, degrees.y, math::Up) * turn(x, degrees.x, math::Right) * turn(z, degrees.z, math::Forward);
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
    return EulerSkippingZeroAxes(Sample(track, t));
}

}  // namespace kestrel::engine
