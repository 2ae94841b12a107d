#pragma once
// A small RGBA drawing surface for generated pictures: anti-aliased signed-distance shapes
// composited source-over, then handed out as a texture or sprite. Pixels are addressed with x
// from the left and y from the top, as texture rows are stored.

#include <memory>
#include <string>
#include <vector>

#include "content/gen/icons/Shape.h"
#include "engine/core/Math.h"

namespace kestrel::engine {
class Sprite;
class Texture;
}  // namespace kestrel::engine

namespace kestrel::content {

class IconCanvas {
public:
    IconCanvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    engine::Vector2 Centre() const { return {width * 0.5f, height * 0.5f}; }

    void Fill(const Shape& shape, const engine::Color& color);
    // Colour runs from `top` at y = `y0` to `bottom` at y = `y1`.
    void FillVertical(const Shape& shape, const engine::Color& top, const engine::Color& bottom, float y0, float y1);
    void Stroke(const Shape& shape, float width, const engine::Color& color);
    // Cuts the shape out of everything drawn so far.
    void Erase(const Shape& shape);
    // Blends one pixel; `coverage` scales the colour's alpha.
    void Blend(int x, int y, const engine::Color& color, float coverage = 1.f);
    // Straight (not premultiplied) colour of a pixel.
    engine::Color At(int x, int y) const;
    void Clear();

    // Straight-alpha RGBA texture; fully transparent pixels keep `clearColor` so that filtering
    // never darkens a white picture's edges.
    std::shared_ptr<engine::Texture> ToTexture(const engine::Color& clearColor = {1, 1, 1, 0}) const;
    // The whole picture as a sprite; `border` (left, bottom, right, top) makes it 9-sliced.
    std::shared_ptr<engine::Sprite> ToSprite(const engine::Vector4& border = engine::Vector4(0),
                                             const engine::Color& clearColor = {1, 1, 1, 0}) const;

private:
    // Calls `perPixel(x, y, coverage)` for every pixel the shape covers at all.
    template <class PerPixel>
    void ForEachCovered(const Shape& shape, PerPixel perPixel) const;
    template <class ColorAt>
    void Composite(const Shape& shape, ColorAt colorAt);

    int width, height;
    std::vector<engine::Color> pixels;  // premultiplied
};

}  // namespace kestrel::content
