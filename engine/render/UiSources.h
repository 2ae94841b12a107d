#pragma once

#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/draw/UiDrawList.h"

namespace kestrel::engine {

// What the renderer draws of the UI: the canvases' draw lists over the 3D view, and world labels
// (nicknames, health figures) as camera-facing text in the world.
class UiSources {
public:
    // Lays the canvases out; with `lists`, also builds and adds their draw lists.
    static void Canvases(std::vector<const UiDrawList*>* lists);
    // Glyph meshes sized for the main camera so the text stays crisp at its distance.
    static void WorldLabels(std::vector<WorldLabelDraw>& labels);
};

}  // namespace kestrel::engine
