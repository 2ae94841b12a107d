/*
 * Maps a tween's progress t to an eased fraction, where 0 is the start value and 1 the end value.
 * Evaluate selects the formula and leaves the bounce and elastic curves to the helpers above it.
 * It keeps no state and does not clamp t in general, so t is expected in 0..1. Back and elastic
 * curves leave that range on the way, so users of the result must cope with values below 0 or
 * above 1.
 */
#include "engine/tween/curves/Easing.h"

#include <cmath>
#include <numbers>

namespace kestrel::engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.f * kPi;

// Four parabolas of equal steepness, each shifted to its own low point. The added constants make
// neighbours meet at 1: at t = 1/2.75 the first gives 1, and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift that makes an elastic curve of amplitude `a` start and end where it should.
float ElasticShift(float& a, float p) {
    // An amplitude under 1 could not reach the end value, and asin(1/a) would be undefined. It is
    // raised to 1, where the shift is a quarter period, and `a` is a reference so the caller uses
    // the raised value too.
    if (a < 1.f) {
        a = 1.f;
        return p / 4.f;
    }
    // For a = 2, asin(0.5) is a twelfth of a turn, so the shift is p/12.
    return p / kTwoPi * std::asin(1.f / a);
}

float InElastic(float t, float a, float p) {
    // The ends are returned exactly, because the decay factor at the far end is 2^-10, about
    // 0.001, and never 0.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    float s = ElasticShift(a, p);
    t -= 1.f;
    return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    float s = ElasticShift(a, p);
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    float s = ElasticShift(a, p);
    // Stretches t to -1..1 so that each half gets one side of the decay; both give 0.5 where they
    // meet.
    t = 2.f * t - 1.f;
    if (t < 0.f) return -0.5f * (a * std::pow(2.f, 10.f * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float param, float period) {
    // One parameter with two roles: overshoot for the Back curves, amplitude for the Elastic ones.
    // Only a negative value selects the default. Zero is a real overshoot, which makes InBack
    // plain t cubed, while a zero amplitude is raised to 1 in ElasticShift.
    const float s = param < 0.f ? kDefaultOvershoot : param;
    const float amplitude = param < 0.f ? 1.f : param;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine: return std::sin(t * kPi / 2.f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.f);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            // Here u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and a result
            // of 0.9375.
            float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.f;
            return 1.f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.f * t * t * t * t;
            // This u runs only from -0.5 to 0, hence the factor 8: t = 0.75 gives 1 - 8/256 =
            // 0.96875.
            float u = t - 1.f;
            return 1.f - 8.f * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.f;
            return u * u * u * u * u + 1.f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.f * t * t * t * t * t;
            float u = t - 1.f;
            return 1.f + 16.f * u * u * u * u * u;
        }
        // The test makes the start exactly 0, where the power alone would leave about 0.001.
        case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        // The max keeps a t slightly above 1 from putting a negative number under the root, which
        // would give NaN.
        case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc: {
            float u = t - 1.f;
            return std::sqrt(std::max(0.f, 1.f - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t)));
            float u = 2.f * t - 2.f;
            return 0.5f * (std::sqrt(std::max(0.f, 1.f - u * u)) + 1.f);
        }
        // Dips below 0 before rising: with s = 1, t = 0.25 gives -0.03125 and t = 0.5 is back at
        // 0.
        case Ease::InBack: return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.f;
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::InOutBack: {
            // Each half covers only half the range, which would shrink the overshoot, so it is
            // scaled up first.
            float k = s * 1.525f;
            if (t < 0.5f) {
                float u = 2.f * t;
                return 0.5f * (u * u * ((k + 1.f) * u - k));
            }
            float u = 2.f * t - 2.f;
            return 0.5f * (u * u * ((k + 1.f) * u + k) + 2.f);
        }
        // A period of zero or less selects the default, which is longer for InOutElastic.
        case Ease::InElastic: return InElastic(t, amplitude, period > 0.f ? period : 0.3f);
        case Ease::OutElastic: return OutElastic(t, amplitude, period > 0.f ? period : 0.3f);
        case Ease::InOutElastic: return InOutElastic(t, amplitude, period > 0.f ? period : 0.45f);
        // OutBounce mirrored in both time and value; InOutBounce joins a half-size copy of each at
        // 0.5.
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    }
    // Reached only by values outside the cases above, which then behave as linear.
    return t;
}

}  // namespace kestrel::engine
