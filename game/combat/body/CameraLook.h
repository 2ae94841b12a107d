#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kestrel {

class CharacterBehaviour;

// Turns the body about the vertical and the camera rig about its horizontal axis from the look
// input, after every frame so that it wins over animated transforms.
class CameraLook : public engine::Behaviour {
public:
    engine::Vector2 sensitivity{1, 1};
    engine::Vector2 yClamp{-60, 60};
    bool smooth = false;
    float interpolationSpeed = 25;
    // The object that pitches (the camera rig).
    engine::Ref<engine::Transform> playerCamera;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    float GetPitch() const;

private:
    engine::Quaternion ClampPitch(const engine::Quaternion& q) const;

    engine::Ref<CharacterBehaviour> playerCharacter;
    engine::Quaternion rotationCharacter{1, 0, 0, 0};
    engine::Quaternion rotationCamera{1, 0, 0, 0};
    float targetPitch = 0;
};

}  // namespace kestrel
