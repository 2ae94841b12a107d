/*
 * Add asks Place for a spot on the shelves, calls Grow until one turns up or both sides reach
 * maxSize, and then falls back to Reset before it copies the rows. The pending flag marks pixels
 * that GetTexture still has to apply. Grow keeps slots at their pixel positions but changes the
 * size texture coordinates are divided by, whereas Reset voids the slots and bumps the generation.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace kestrel::engine {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding between glyphs

std::shared_ptr<Texture> MakeAtlasTexture(int w, int h) {
    auto t = std::make_shared<Texture>(w, h, TextureFormat::R8);
    t->name = "glyph atlas";
    t->filter = TextureFilter::Bilinear;
    t->wrap = TextureWrap::Clamp;
    t->mipmaps = false;
    return t;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize_) : maxSize(std::max(initialSize, maxSize_)) {
    texture = MakeAtlasTexture(initialSize, initialSize);
}

void GlyphAtlas::Reset() {
    texture = MakeAtlasTexture(texture->Width(), texture->Height());
    shelves.clear();
    nextShelfY = 0;
    pending = true;
    ++generation;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Place(int w, int h) {
    // The padding lies after the glyph on both axes: a 10 x 12 glyph reserves 11 x 13, while its
    // slot keeps the bare size.
    int pw = w + kPadding, ph = h + kPadding;
    for (Shelf& s : shelves) {
        if (ph <= s.height && s.x + pw <= texture->Width()) {
            Slot slot{s.x, s.y, w, h};
            s.x += pw;
            return slot;
        }
    }
    // Nothing has been changed when this fails, so Add can grow the texture and try again.
    if (nextShelfY + ph > texture->Height() || pw > texture->Width()) return std::nullopt;
    shelves.push_back({nextShelfY, ph, pw});
    Slot slot{0, nextShelfY, w, h};
    nextShelfY += ph;
    return slot;
}

void GlyphAtlas::Grow() {
    int w = texture->Width(), h = texture->Height();
    // Taller first: shelves keep their places, only new ones are added below.
    int nw = w, nh = h;
    // From 256 x 256 the steps are 256 x 512, then 512 x 512.
    if (h <= w)
        nh = std::min(h * 2, maxSize);
    else
        nw = std::min(w * 2, maxSize);
    auto bigger = MakeAtlasTexture(nw, nh);
    const auto& src = texture->Pixels();
    auto& dst = bigger->Pixels();
    // Copied row by row because the row length differs once the texture gets wider.
    for (int y = 0; y < h; ++y) std::memcpy(&dst[size_t(y) * nw], &src[size_t(y) * w], size_t(w));
    texture = std::move(bigger);
    pending = true;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Add(int w, int h, const uint8_t* rows, int pitch) {
    if (w < 0 || h < 0 || w + kPadding > maxSize || h + kPadding > maxSize) return std::nullopt;
    std::optional<Slot> slot = Place(w, h);
    while (!slot && (texture->Width() < maxSize || texture->Height() < maxSize)) {
        Grow();
        slot = Place(w, h);
    }
    if (!slot) {
        Reset();
        slot = Place(w, h);
        if (!slot) return std::nullopt;
    }
    auto& px = texture->Pixels();
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[size_t(slot->y + y) * texture->Width() + slot->x], rows + size_t(y) * pitch, size_t(w));
    // An empty bitmap, such as a space, writes no pixel and needs no upload.
    pending = pending || (w > 0 && h > 0);
    return slot;
}

const std::shared_ptr<Texture>& GlyphAtlas::GetTexture() {
    if (pending) {
        texture->Apply();
        pending = false;
    }
    return texture;
}

}  // namespace kestrel::engine
