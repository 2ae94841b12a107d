#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class OnScreenStick;
}

namespace kestrel {

// A point above the body that slides back by up to one unit while the move stick is pulled
// backwards.
class PlayerCamTarget : public engine::Behaviour {
public:
    engine::Ref<engine::OnScreenStick> joystick;
    float offsetZ = 0;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kestrel
