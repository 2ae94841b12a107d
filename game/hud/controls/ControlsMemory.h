#pragma once

#include "game/hud/controls/pose/Pose.h"

namespace kestrel::engine {
class Component;
}  // namespace kestrel::engine

namespace kestrel {

// Aiming and the chosen pose outlive the interface: a death and a respawn rebuild the controls,
// but within one scene (one canvas) the new controls carry on where the old ones stopped.
class ControlsMemory {
public:
    struct State {
        bool aiming = false;
        Pose pose = Pose::Normal;
    };

    // The state kept for the canvas `control` is on; a fresh one for another canvas.
    static State& Of(const engine::Component& control);
};

}  // namespace kestrel
