#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kestrel::engine {

enum class PointerButton { Left, Right, Middle };

// One pointer's state as handlers see it. Positions are screen pixels (bottom-left origin); divide
// by the canvas scale factor for canvas units. Touch fingers have ids 0, 1, 2...; the mouse is
// EventSystem::kMousePointerId (-1).
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};  // movement since the previous event of this pointer
    Vector2 pressPosition{0, 0};
    // Topmost object under the pointer at this event.
    Ref<GameObject> pointerCurrentRaycast;
    // Object that took the press (receives up and, when released over it, click).
    Ref<GameObject> pointerPress;
    // Object under the pointer at the press, before bubbling.
    Ref<GameObject> rawPointerPress;
    // Object that receives begin drag / drag / end drag for this gesture.
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    int clickCount = 0;
    float clickTime = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool pressed = false;
};

}  // namespace kestrel::engine
