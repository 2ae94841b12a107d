/*
 * Implements the engine's interpolation, rotation and vector helpers on top of GLM. Angles come in
 * and go out as degrees and are converted around the trigonometric calls. Several helpers give
 * degenerate input a fixed answer instead of dividing by zero, and the interpolations hold t to
 * 0..1 except LerpUnclamped. The define must precede the includes, since GLM's gtx headers demand
 * it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "engine/core/Math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace kestrel::engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = math::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
    // Z first, then X, then Y: R = Ry * Rx * Rz. The axes are unit already (animation samples
    // rotations through here every frame).
    return glm::angleAxis(y * kDeg2Rad, Up) * glm::angleAxis(x * kDeg2Rad, Right) *
           glm::angleAxis(z * kDeg2Rad, Forward);
}

// fmod keeps the sign, so -90 stays -90 and becomes 270. A tiny negative such as -1e-6 rounds to
// exactly 360 when 360 is added, which the last test turns into 0.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f) r -= 360.f;
    return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]. Element (row 1, col 2) = -sin(x).
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // The elements read here are the sine and cosine of y and z, each multiplied by cos(x), so
    // they fade towards zero as x nears 90 degrees. The switch comes at about 89.2 degrees.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 just the difference y - z can be recovered: Euler(90, 30, 10) reads back as
        // (90, 20, 0).
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Normalized(forwardIn);
    if (SqrMagnitude(f) < 1e-12f) return Identity();
    Vector3 r = Cross(upIn, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Looking straight along `up`: pick any right axis.
        r = Cross(std::abs(f.y) < 0.99f ? Up : Forward, f);
    }
    r = Normalized(r);
    // Up is rebuilt from the other two axes because upIn need not be perpendicular to the forward
    // direction.
    Vector3 u = Cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Angles under
    // roughly 0.16 degrees come out as 0.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target. Otherwise, 90 degrees apart with a
    // limit of 30 gives a step of one third.
    if (angle == 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Angle(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denom < 1e-15f) return 0.f;
    return std::acos(Clamp(Dot(a, b) / denom, -1.f, 1.f)) * kRad2Deg;
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Falling ranges work too: a = 20, b = 10, v = 15 gives -5 / -10 = 0.5.
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// floor rounds down, so negative values wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The
// length must be positive.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
// From 350 to 10 the raw difference is -340, which wraps to 20. From 10 to 350 it is 340, which
// becomes -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}
bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 near 1000. Below a magnitude of 0.1 the
    // fixed 1e-7 takes over, so values near zero can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-7f);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = Magnitude(d);
    // The zero test matters when maxDelta is negative, as the division below would then be by
    // zero.
    if (len <= maxDelta || len == 0.f) return target;
    return current + d / len * maxDelta;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}
Vector3 Normalized(const Vector3& v) {
    float len = Magnitude(v);
    return len > 1e-5f ? v / len : Vector3(0.f);
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = SqrMagnitude(n);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets n have any length: v = (3, 4, 0) and n = (0, 2, 0) give
    // 8 / 4 = 2, leaving (3, 0, 0).
    return v - n * (Dot(v, n) / sq);
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then pulled in to match, and original
    // keeps the real one for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step past the real target is cut back to it and the velocity becomes 0, so the value does
    // not swing around the target.
    if ((original - current > 0.f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.f;
    }
    return out;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    // The axes are damped separately, so maxSpeed limits each axis and a diagonal move can be
    // faster overall.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns equals rotation times scale, so a point is scaled first, then
    // rotated, then moved.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1.f);
    return m;
}

}  // namespace math
}  // namespace kestrel::engine
