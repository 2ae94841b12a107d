#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace kestrel::engine {

class Canvas;
class GameObject;
class Graphic;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
};

// Finds the raycast-target graphics under a screen point, topmost first: canvases of higher sort
// order first, then within a canvas the reverse of drawing order. Groups that do not block
// raycasts and masks the point falls outside of hide their subtrees; alpha does not matter.
class UiRaycaster {
public:
    static std::vector<UiRaycastHit> RaycastAll(const std::vector<Canvas*>& canvasesInDrawOrder, const Vector2& point);
};

}  // namespace kestrel::engine
