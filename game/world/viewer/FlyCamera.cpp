/*
 * Steers a camera from named input actions. Start takes over the angles the transform already has;
 * Update adds the look input to them and rebuilds the rotation from the sums. The stored pitch and
 * yaw therefore decide the view, and a rotation set elsewhere after Start is overwritten by the
 * next Update that finds an input service.
 */
#include "game/world/viewer/FlyCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"

namespace kestrel::world {

void FlyCamera::Start() {
    engine::Vector3 e = GetTransform()->EulerAngles();
    // Turns 350 degrees into -10. Left at 350, the clamp in Update would throw the view to 89.
    pitch = e.x > 180 ? e.x - 360 : e.x;
    yaw = e.y;
}

void FlyCamera::Update() {
    engine::InputService* input = engine::InputService::Find();
    if (!input) return;
    auto vector = [&](const char* name) {
        engine::InputAction* a = input->Action(name);
        return a ? a->ReadVector2() : engine::Vector2(0.f);
    };
    auto pressed = [&](const char* name) {
        engine::InputAction* a = input->Action(name);
        return a && a->IsPressed();
    };
    // The mouse turns the view while captured: a click captures it, Esc or Left Alt lets go.
    auto tapped = [&](const char* name) {
        engine::InputAction* a = input->Action(name);
        return a && a->WasPressedThisFrame();
    };
    if (!input->CursorLocked() && tapped("Fire"))
        input->SetCursorLocked(true);
    else if (input->CursorLocked() && (tapped("Pause") || tapped("LockCursor")))
        input->SetCursorLocked(false);
    engine::Vector2 look = vector("Look");
    yaw += look.x * lookSensitivity;
    // Stops short of 90 degrees, where yaw and roll would turn about the same axis.
    pitch = std::clamp(pitch - look.y * lookSensitivity, -89.f, 89.f);
    engine::Transform* t = GetTransform();
    t->SetRotation(engine::math::Euler(pitch, yaw, 0));

    engine::Vector2 move = vector("Move");
    float rise = (pressed("Jump") ? 1.f : 0.f) - (pressed("Crouch") ? 1.f : 0.f);
    // The directions are read after the new rotation is set, so flight follows this frame's view.
    // Rising uses the world's up, whatever the pitch.
    engine::Vector3 velocity = t->Forward() * move.y + t->Right() * move.x + engine::math::Up * rise;
    float s = speed * (pressed("Run") ? fastFactor : 1.f);
    t->SetPosition(t->Position() + velocity * s * engine::Time::deltaTime());
}

}  // namespace kestrel::world
