#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture.h"
#include "engine/ui/Rect.h"

namespace kestrel::engine {

// A picture cut from a texture. `rect` is in texture pixels with x from the left and y counted in
// rows from the top (as Texture rows are stored); `border` (left, bottom, right, top, in pixels)
// marks the stretchable middle for sliced drawing.
class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.f;

    Sprite(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit, const Vector4& border = Vector4(0));
    // The whole texture, pivot at the centre, 100 pixels per unit.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    const Rect& TextureRect() const { return rect; }
    const Vector2& Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    const Vector4& Border() const { return border; }
    bool HasBorder() const { return border != Vector4(0); }
    Vector2 Size() const { return rect.Size(); }

    // Texture coordinates of a point of the sprite given as fractions (0,0 lower-left .. 1,1
    // upper-right of the picture).
    Vector2 UvAt(const Vector2& fraction) const;

private:
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit;
    Vector4 border;
};

}  // namespace kestrel::engine
