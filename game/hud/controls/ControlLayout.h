#pragma once

#include "engine/core/Math.h"
#include "game/hud/controls/Control.h"

namespace kestrel::engine {
class RectTransform;
}

namespace kestrel {

// Where each control sits on the 667 x 375 canvas before the player moves it. Positive x is
// measured from the left edge, negative x from the right; positive y from the bottom, negative y
// from the top; the shop and pick-up buttons hang from the bottom centre. Controls grow inwards
// from their position.
struct ControlPlacement {
    engine::Vector2 anchor;
    engine::Vector2 pivot;
    engine::Vector2 defaultPosition;
    engine::Vector2 size;
};

class ControlLayout {
public:
    // A value outside the enumeration throws.
    static const ControlPlacement& Of(Control control);
    static engine::Vector2 GetDefaultPos(Control control) { return Of(control).defaultPosition; }
    // Anchors, pivot, size and the default position of `control` on `rect`.
    static void Place(engine::RectTransform& rect, Control control);
};

}  // namespace kestrel
