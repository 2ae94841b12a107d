#pragma once

#include "engine/core/Component.h"

namespace kestrel::world {

// A free-flying camera for looking at maps: "Move" flies along the view, "Look" turns it (the
// mouse, once a click has captured it; Esc or Left Alt frees it), "Jump" and "Crouch" rise and
// sink, "Run" flies faster. Without input it holds still.
class FlyCamera : public engine::Behaviour {
public:
    float speed = 8;  // metres per second
    float fastFactor = 3;
    float lookSensitivity = 0.15f;  // degrees per unit of Look
    float pitch = 0, yaw = 0;

    void Start() override;
    void Update() override;
};

}  // namespace kestrel::world
