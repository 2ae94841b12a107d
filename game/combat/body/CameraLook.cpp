/*
 * Turns look input into a yaw of the body and a clamped pitch of the camera. Start takes both
 * angles from the scene, so the first frame does not jump, and LateUpdate then adds to those
 * stored targets and writes them out, directly or smoothed.
 */
#include "game/combat/body/CameraLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/body/CharacterBehaviour.h"

namespace kestrel {

using namespace engine;

namespace {

float SignedAngle(float degrees) {
    // Maps an angle into -180 up to but not including 180: 350 becomes 530, wraps to 170 and gives
    // -10. Without it a slight upward tilt read as 350 would be clamped to the wrong limit.
    float a = math::Repeat(degrees + 180, 360) - 180;
    return a;
}

}  // namespace

void CameraLook::Awake() { playerCharacter.Reset(GetComponent<CharacterBehaviour>()); }

void CameraLook::Start() {
    rotationCharacter = GetTransform()->Rotation();
    if (Transform* camera = playerCamera.Get()) {
        rotationCamera = ClampPitch(camera->LocalRotation());
        targetPitch = SignedAngle(math::EulerAngles(rotationCamera).x);
    }
}

Quaternion CameraLook::ClampPitch(const Quaternion& q) const {
    float pitch = SignedAngle(math::EulerAngles(q).x);
    return math::Euler(math::Clamp(pitch, yClamp.x, yClamp.y), 0, 0);
}

float CameraLook::GetPitch() const {
    const Transform* camera = playerCamera.Get();
    return camera ? SignedAngle(camera->LocalEulerAngles().x) : 0.f;
}

void CameraLook::LateUpdate() {
    CharacterBehaviour* character = playerCharacter.Get();
    Transform* camera = playerCamera.Get();
    if (!character || !camera) return;
    Vector2 look = character->GetInputLook();
    rotationCharacter = rotationCharacter * math::AngleAxis(look.x * sensitivity.x, math::Up);
    // The pitch is kept as an angle so that a large turn in one frame cannot wrap past the clamp.
    targetPitch = math::Clamp(targetPitch - look.y * sensitivity.y, yClamp.x, yClamp.y);
    rotationCamera = math::Euler(targetPitch, 0, 0);
    if (smooth) {
        float t = Time::deltaTime() * interpolationSpeed;
        GetTransform()->SetRotation(math::Slerp(GetTransform()->Rotation(), rotationCharacter, t));
        camera->SetLocalRotation(ClampPitch(math::Slerp(camera->LocalRotation(), rotationCamera, t)));
    } else {
        GetTransform()->SetRotation(rotationCharacter);
        camera->SetLocalRotation(rotationCamera);
    }
}

}  // namespace kestrel
