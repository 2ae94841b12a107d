/*
 * Looks up the stick among its children once, at wake-up, then copies both axes each frame; with
 * no stick the vector is zero.
 */
#include "game/hud/controls/MoveJoystick.h"

#include "engine/core/GameObject.h"

namespace kestrel {

void MoveJoystick::Awake() {
    SceneSingleton<MoveJoystick>::Awake();
    if (!IsAlive()) return;
    joystick.Reset(GetGameObject()->GetComponentInChildren<engine::OnScreenStick>(true));
}

void MoveJoystick::Update() {
    const engine::OnScreenStick* stick = joystick.Get();
    moveVector = stick ? engine::Vector2(stick->Horizontal(), stick->Vertical()) : engine::Vector2(0, 0);
}

}  // namespace kestrel
