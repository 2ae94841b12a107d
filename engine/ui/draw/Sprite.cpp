/*
 * Builds sprites and maps fractions of a sprite to coordinates in its whole texture.
 */
#include "engine/ui/draw/Sprite.h"

#include <algorithm>

namespace kestrel::engine {

// A pixel density of zero or less falls back to the default, so code may divide by
// PixelsPerUnit().
Sprite::Sprite(std::shared_ptr<Texture> tex, const Rect& r, const Vector2& pv, float ppu, const Vector4& b)
    : texture(std::move(tex)), rect(r), pivot(pv), pixelsPerUnit(ppu > 0 ? ppu : kDefaultPixelsPerUnit), border(b) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> tex) {
    // The size must be read before the pointer is moved into the sprite.
    Rect r = tex ? Rect(0, 0, float(tex->Width()), float(tex->Height())) : Rect();
    return std::make_shared<Sprite>(std::move(tex), r);
}

// For rows 64 to 128 of a texture 256 high, the picture's top (f.y = 1) gives v 0.25 and its
// bottom gives 0.5.
Vector2 Sprite::UvAt(const Vector2& f) const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return f;
    float w = float(texture->Width()), h = float(texture->Height());
    float u = (rect.x + f.x * rect.width) / w;
    // Stored rows run top-down; a render target's rows run bottom-up.
    float v = texture->IsRenderTarget() ? (rect.y + f.y * rect.height) / h : (rect.y + (1.f - f.y) * rect.height) / h;
    return {u, v};
}

}  // namespace kestrel::engine
