#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Tap: the controller's movement jumps; without a local player nothing happens.
class JumpButton : public engine::Behaviour {
public:
    void Awake() override;
    void Jump();
};

}  // namespace kestrel
