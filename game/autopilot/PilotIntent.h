#pragma once

#include "engine/core/Math.h"

namespace kestrel {

// What the pilot's hands do in one frame, in the terms of the controls a person uses.
struct PilotIntent {
    engine::Vector2 move{0.f};  // the move stick: x right, y forward, each -1..1
    engine::Vector2 look{0.f};  // the Look action's value this frame
    bool fire = false;          // held
    bool interact = false;      // held (plant, defuse)
    // Taps: pressed for one frame, released the next.
    bool reload = false;
    bool melee = false;
    bool jump = false;
    bool lockCursor = false;
};

}  // namespace kestrel
