#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// The invisible full-screen button over the backdrop: a tap starts the play setup, but only from
// the main screen.
class MenuTapDetector : public engine::Behaviour {
public:
    void Awake() override;
    void OnTap();
};

}  // namespace kestrel
