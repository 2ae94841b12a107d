#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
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
    // The phone shapes the game supports, as width : height.
    static constexpr float kNarrowestAspect = 4.f / 3.f;
    static constexpr float kWidestAspect = 21.f / 9.f;

    // The canvas in canvas units on a screen of `aspect` (the canvas scaler matches width and
    // height half and half).
    static engine::Vector2 CanvasAt(float aspect);
    // The widest width and the tallest height over the supported shapes.
    static engine::Vector2 LargestCanvas();

    // A value outside the enumeration throws.
    static const ControlPlacement& Of(Control control);
    static engine::Vector2 GetDefaultPos(Control control) { return Of(control).defaultPosition; }
    // Anchors, pivot, size and the default position of `control` on `rect`.
    static void Place(engine::RectTransform& rect, Control control);
    // The control's rectangle at `position` and uniform `size` on a canvas of `canvas` units.
    static engine::Rect RectOn(Control control, engine::Vector2 position, float size, engine::Vector2 canvas);
    // `position` moved just enough that the control lies wholly on the canvas.
    static engine::Vector2 Clamp(Control control, engine::Vector2 position, float size,
                                 engine::Vector2 canvas);
};

}  // namespace kestrel
