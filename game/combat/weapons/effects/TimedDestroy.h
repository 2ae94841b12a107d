#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Removes its object a fixed time after it appears (effects, casings).
class TimedDestroy : public engine::Behaviour {
public:
    float lifetime = 5;
    void Start() override;
};

}  // namespace kestrel
