#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Tap: starts a reload when the controller allows one.
class ReloadButton : public engine::Behaviour {
public:
    void Awake() override;
    void Reload();
};

}  // namespace kestrel
