/*
 * Sets the local position anew at each fixed step: a stick at -0.5 with offsetZ 0 gives z -0.5, a
 * forward or missing stick gives 0.
 */
#include "game/combat/body/PlayerCamTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/OnScreenStick.h"

namespace kestrel {

using namespace engine;

void PlayerCamTarget::Start() { joystick.Reset(FindObjectOfType<OnScreenStick>()); }

void PlayerCamTarget::FixedUpdate() {
    float vertical = joystick ? joystick->Vertical() : 0.f;
    GetTransform()->SetLocalPosition(Vector3(0, 1.8f, math::Clamp(vertical, -1, 0) - offsetZ));
}

}  // namespace kestrel
