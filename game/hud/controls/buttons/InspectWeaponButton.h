#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Tap: the inspect animation when the controller allows it.
class InspectWeaponButton : public engine::Behaviour {
public:
    void Awake() override;
    void Inspect();
};

}  // namespace kestrel
