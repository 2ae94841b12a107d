#pragma once

#include "engine/ui/draw/UiDrawList.h"

namespace kestrel::engine {

class Canvas;

// Walks a canvas in drawing order (parents before children, later siblings on top) and collects the
// triangles of every active drawable, with group alpha and mask clipping applied.
class UiDrawListBuilder {
public:
    static void Build(const Canvas& canvas, UiDrawList& out);
};

}  // namespace kestrel::engine
