/*
 * Steers a view towards a point with a human-like error. Turn adds the current random error to the
 * wanted angles, closes a share of the gap and caps the result. Retarget and Turn both redraw the
 * error through DrawError, but only Retarget restarts the time that shrinks it.
 */
#include "game/autopilot/AimController.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace kestrel {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDegrees = 57.29578f;

}  // namespace

AimController::AimController(uint64_t seed) : AimController(seed, Settings{}) {}

AimController::AimController(uint64_t seed, const Settings& s) : settings(s), random(seed) { DrawError(); }

float AimController::Yaw(const Vector3& d) { return std::atan2(d.x, d.z) * kDegrees; }

float AimController::Pitch(const Vector3& d) {
    float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    return std::atan2(d.y, horizontal) * kDegrees;
}

float AimController::AngleTo(const Vector3& eye, const Vector3& forward, const Vector3& point) {
    return engine::math::Angle(forward, point - eye);
}

void AimController::Retarget() {
    timeOnTarget = 0;
    DrawError();
}

void AimController::DrawError() {
    errorAge = 0;
    error = random.InsideUnitCircle() * settings.errorDegrees;
}

Vector2 AimController::Turn(const Vector3& eye, const Vector3& forward, const Vector3& point, float dt) {
    timeOnTarget += dt;
    errorAge += dt;
    if (errorAge >= settings.errorRefresh) DrawError();
    // With the defaults the error falls from full size to its 0.6 floor after 0.32 s, as 1 - 0.32
    // / 0.8 = 0.6.
    float settle = std::max(settings.settledError, 1 - timeOnTarget / settings.settleTime);
    Vector3 wanted = point - eye;
    float yaw = engine::math::DeltaAngle(Yaw(forward), Yaw(wanted) + error.x * settle);
    float pitch = Pitch(wanted) + error.y * settle - Pitch(forward);
    // Capped at the whole angle: at 8 per second, a frame longer than 0.125 s would otherwise
    // overshoot.
    Vector2 turn = Vector2(yaw, pitch) * std::min(1.f, settings.responsiveness * dt);
    float limit = settings.maxTurnSpeed * dt;
    float length = glm::length(turn);
    if (length > limit) turn *= limit / length;
    return turn;
}

}  // namespace kestrel
