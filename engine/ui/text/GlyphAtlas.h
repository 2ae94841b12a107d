#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Texture.h"

namespace kestrel::engine {

// Packs glyph bitmaps (coverage, one byte a pixel) into an R8 texture on shelves. When full it
// moves to a texture twice as large; at the largest size it starts over on a fresh texture.
// Earlier textures stay valid for whoever still holds them, so a draw list never sees pixels change
// under its texture coordinates.
class GlyphAtlas {
public:
    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;
    };

    explicit GlyphAtlas(int initialSize = 256, int maxSize = 4096);

    // Copies a bitmap of `height` rows, top row first, `pitch` bytes apart. None when it cannot fit
    // even on an empty texture of the largest size.
    std::optional<Slot> Add(int width, int height, const uint8_t* rows, int pitch);
    // Starts over on a fresh texture; every slot handed out before is void.
    void Reset();
    // Bumped by Reset; cached slots of an older generation must be made again.
    uint64_t Generation() const { return generation; }

    // The current texture, with pending glyphs applied (its version bumped).
    const std::shared_ptr<Texture>& GetTexture();
    int Width() const { return texture->Width(); }
    int Height() const { return texture->Height(); }

private:
    struct Shelf {
        int y, height, x;
    };
    std::optional<Slot> Place(int width, int height);
    void Grow();

    int maxSize;
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    bool pending = false;
    uint64_t generation = 0;
};

}  // namespace kestrel::engine
