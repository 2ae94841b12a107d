#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/time/Coroutine.h"

namespace kestrel {

// A blast effect on a template: after `delay` it shows its effect and pushes the rigid bodies
// near it away, then removes its object. It hurts nobody (the round's blast is the rules').
class Bomb : public engine::Behaviour {
public:
    float delay = 2;
    float radius = 2;
    float force = 2;
    float upForce = 2;
    std::string bangEffect;

    void Start() override;

private:
    engine::Coroutine Explode();
};

}  // namespace kestrel
