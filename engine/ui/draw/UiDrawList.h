#pragma once
// What one canvas looks like this frame, as triangles for the renderer.
//
// Space: screen pixels, origin at the bottom-left corner of the window, +X right, +Y up
// (the same frame as pointer positions and RectTransform world rects). The renderer maps
// (0, 0)..(screenWidth, screenHeight) to clip space and may use `clip` directly with glScissor.
//
// Texture coordinates: uv (0, 0) is the first texel of Texture::Pixels() (row 0) and v grows with
// the row index, so rows uploaded as stored need no flip. Texture rows run top to bottom (row 0 is
// the top of the picture, as in PNG); the UI already maps a quad's top edge to the smaller v. For
// render targets (GPU rows bottom-up) the UI flips v itself.
//
// Colours are straight (not premultiplied) RGBA8; draw with SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
// Commands are drawn in order; each draws `indexCount` indices from `indexOffset` as triangles.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Texture.h"

namespace kestrel::engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
};

struct UiVertex {
    Vector2 position;  // screen pixels, bottom-left origin
    Vector2 uv;
    Color32 color;
};

// Axis-aligned rectangle in screen pixels.
struct UiClipRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool operator==(const UiClipRect&) const = default;
};

struct UiDrawCommand {
    // None: untextured (sample as opaque white). Kept alive by the list until it is rebuilt.
    std::shared_ptr<const Texture> texture;
    // The texture holds coverage only (glyph atlas, R8): colour = vertex colour, alpha = vertex
    // alpha × texel red.
    bool alphaTexture = false;
    bool clipEnabled = false;
    UiClipRect clip;
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    int sortOrder = 0;  // canvases draw in increasing sort order
    int screenWidth = 0, screenHeight = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    bool Empty() const { return indices.empty(); }
};

}  // namespace kestrel::engine
