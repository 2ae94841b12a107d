#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/UiDrawList.h"

namespace kestrel::engine {

class Canvas;

// The UI of one engine: the screen size, the live canvases, automatic layout and the draw lists
// handed to the renderer. The platform sets the screen size; until then it is the reference size.
class UiSystem final : public EngineService {
public:
    // The running engine's UI system, added on first use (add it at start-up rather than inside a
    // frame stage); adding it also makes "fonts/..." resources load through the font library.
    static UiSystem& Get();

    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    // Resizes every root canvas; children stay on their anchors.
    void SetScreenSize(int width, int height);

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Live, active root canvases in drawing order (sort order, then creation).
    std::vector<Canvas*> Canvases() const;
    Canvas* FirstCanvas() const;

    // Lays out again every canvas whose layout is out of date.
    void UpdateLayout();
    // Marks every canvas out of date.
    void MarkLayoutDirty();

    // Lays out and generates one draw list per canvas, in drawing order.
    const std::vector<UiDrawList>& BuildDrawLists();

private:
    void LayOut(const std::vector<Canvas*>& roots);
    void CollectRoots(std::vector<Canvas*>& out) const;

    int screenWidth = 667, screenHeight = 375;
    std::vector<Ref<Canvas>> canvases;
    std::vector<UiDrawList> drawLists;
    // Filled again by each layout pass; kept so that a frame allocates nothing for it.
    std::vector<Canvas*> roots;
};

}  // namespace kestrel::engine
