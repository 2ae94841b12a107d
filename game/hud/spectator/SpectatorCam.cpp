/*
 * Moves the spectator camera after the character chosen in SpectatorUiManager. LateUpdate fetches
 * the aim anew and leaves the camera where it is while there is none or it is dead. Follow
 * remembers the aim in lastAim to tell a new target from a moving one.
 */
#include "game/hud/spectator/SpectatorCam.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/HealthManager.h"
#include "game/hud/spectator/SpectatorUiManager.h"

namespace kestrel {

using engine::Vector3;

void SpectatorCam::LateUpdate() {
    CharacterBehaviour* aim = SpectatorUiManager::GetAim();
    if (!aim) return;
    HealthManager* health = aim->healthManager.Get();
    if (health && health->IsDead()) return;
    Follow(*aim, engine::Time::deltaTime());
}

void SpectatorCam::Follow(CharacterBehaviour& aim, float dt) {
    engine::Transform* self = GetTransform();
    engine::Transform* head = aim.head ? aim.head.Get() : aim.GetTransform();
    // The offset turns with the camera's own rotation, so the camera swings round behind the head
    // as its rotation eases.
    Vector3 goal = head->Position() + self->TransformDirection(posOffset);
    bool sameAim = lastAim.Get() == &aim;
    // With posSpeed 10, a frame of 0.02 seconds covers 0.2 of the remaining way; the clamp
    // prevents overshooting on long frames.
    if (sameAim && engine::math::Distance(self->Position(), goal) < kJumpDistance)
        self->SetPosition(
            engine::math::Lerp(self->Position(), goal, engine::math::Clamp(dt * posSpeed, 0, 1)));
    else
        self->SetPosition(goal);
    Vector3 headAngles = head->EulerAngles();
    // The head's roll is dropped, which keeps the horizon level.
    Vector3 angles = Vector3(headAngles.x, headAngles.y - headYawTurn, 0) + rotOffset;
    self->SetRotation(
        engine::math::Slerp(self->Rotation(), engine::math::Euler(angles), std::min(dt * rotSpeed, 1.f)));
    lastAim.Reset(&aim);
}

}  // namespace kestrel
