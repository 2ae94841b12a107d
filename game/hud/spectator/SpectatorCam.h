#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kestrel {

class CharacterBehaviour;

// The camera of the spectator view: behind and above the watched character's head, easing after
// it while it moves, jumping when the target changes or runs away.
class SpectatorCam : public engine::Behaviour {
public:
    float posSpeed = 10;
    float rotSpeed = 3;
    engine::Vector3 posOffset{0, 0.3f, -1};
    engine::Vector3 rotOffset{10, 0, 0};
    // How far a head's yaw is turned from the way its body faces. Our bodies' heads face forward;
    // a rig with a turned head bone sets its turn here.
    float headYawTurn = 0;
    // Within this distance of its goal the camera eases; farther away it jumps.
    static constexpr float kJumpDistance = 1;
    // The character followed in the previous frame.
    engine::Ref<CharacterBehaviour> lastAim;

    void LateUpdate() override;
    // One frame of `dt` seconds following `aim`.
    void Follow(CharacterBehaviour& aim, float dt);
};

}  // namespace kestrel
