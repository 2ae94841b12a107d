#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Tap: a knife attack when the controller allows one.
class KnifeButton : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Hit();
};

}  // namespace kestrel
