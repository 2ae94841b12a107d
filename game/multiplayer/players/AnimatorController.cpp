#include "game/multiplayer/players/AnimatorController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace kestrel {

void AnimatorController::Start() {
    animator.Reset(GetGameObject()->GetComponentInChildren<engine::Animator>(true));
    // From where the body stands, or the first step would count the walk from the origin.
    lastPosition = GetTransform()->Position();
    lastYRotation = GetTransform()->EulerAngles().y;
    engine::Animator* a = animator.Get();
    if (!a || isPlayer) return;
    a->SetInteger("Weapon", 1);
    a->SetTrigger("ChangeWeapon");
    a->SetBool("Aim", true);
}

void AnimatorController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const float blend = std::clamp(kSmoothing * dt, 0.f, 1.f);
    engine::Transform* self = GetTransform();
    const engine::Vector3 position = self->Position();
    // Yaw as read, not wrapped: a turn across 0 shows as one spike, which the smoothing absorbs.
    const float yaw = self->EulerAngles().y;
    speed += (glm::length(position - lastPosition) - speed) * blend;
    angularSpeed += (yaw - lastYRotation - angularSpeed) * blend;
    lastPosition = position;
    lastYRotation = yaw;
    if (engine::Animator* a = animator.Get()) {
        a->SetFloat("Speed", speed * kSpeedScale);
        a->SetFloat("AngularSpeed", angularSpeed);
    }
}

}  // namespace kestrel
