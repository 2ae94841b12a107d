#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/health/OnPlayer.h"

namespace kestrel::engine {
class Animator;
}

namespace kestrel {

// Drives a body seen from outside from how it moves: "Speed" and "AngularSpeed", smoothed per
// physics step, and on the first frame a raised weapon. The smoothing starts from the pose of the
// first frame.
class AnimatorController : public OnPlayer {
public:
    static constexpr float kSmoothing = 9;
    static constexpr float kSpeedScale = 90;

    engine::Ref<engine::Animator> animator;
    engine::Vector3 lastPosition{0.f};
    float lastYRotation = 0;
    float speed = 0;
    float angularSpeed = 0;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kestrel
