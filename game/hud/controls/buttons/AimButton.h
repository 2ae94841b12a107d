#pragma once

#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// Aiming switched on and off by taps; the controller polls `aiming`, which outlives deaths
// within the scene.
class AimButton : public SceneSingleton<AimButton> {
public:
    bool aiming = false;

    void Awake() override;
    void ToggleAim();
};

}  // namespace kestrel
