#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/widgets/OnScreenStick.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The movement stick's deflection, copied every frame for the controller.
class MoveJoystick : public SceneSingleton<MoveJoystick> {
public:
    engine::Vector2 moveVector{0, 0};
    engine::Ref<engine::OnScreenStick> joystick;

    void Awake() override;
    void Update() override;
};

}  // namespace kestrel
