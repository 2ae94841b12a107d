#include "content/gen/icons/IconCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Texture.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::content {

using engine::Color;
using engine::Vector2;

namespace {

// Share of a pixel covered by a shape whose edge is `distance` pixels from the pixel centre.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

IconCanvas::IconCanvas(int w, int h) : width(std::max(w, 1)), height(std::max(h, 1)) { Clear(); }

void IconCanvas::Clear() { pixels.assign(size_t(width) * height, Color(0, 0, 0, 0)); }

void IconCanvas::Blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float a = std::clamp(c.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    Color& d = pixels[size_t(y) * width + x];
    float keep = 1.f - a;
    d = Color(c.r * a + d.r * keep, c.g * a + d.g * keep, c.b * a + d.b * keep, a + d.a * keep);
}

// Shapes are distance fields that change by at most a pixel per pixel, so one sample at a tile's
// centre tells when the whole tile lies outside the shape (nothing to draw) or deep inside it
// (fully covered); only tiles on an edge are sampled per pixel. The margin is doubled for fields
// that only estimate the distance (ellipses).
template <class PerPixel>
void IconCanvas::ForEachCovered(const Shape& shape, PerPixel perPixel) const {
    constexpr int kTile = 8;
    const float reach = 2.f * float(kTile - 1) * 0.5f * std::sqrt(2.f) + 0.5f;
    for (int ty = 0; ty < height; ty += kTile)
        for (int tx = 0; tx < width; tx += kTile) {
            int x1 = std::min(tx + kTile, width), y1 = std::min(ty + kTile, height);
            float d = shape.Distance(Vector2((tx + x1) * 0.5f, (ty + y1) * 0.5f));
            if (d >= reach) continue;
            bool inside = d <= -reach;
            for (int y = ty; y < y1; ++y)
                for (int x = tx; x < x1; ++x) {
                    float coverage = inside ? 1.f : Coverage(shape.Distance(Vector2(x + 0.5f, y + 0.5f)));
                    if (coverage > 0.f) perPixel(x, y, coverage);
                }
        }
}

template <class ColorAt>
void IconCanvas::Composite(const Shape& shape, ColorAt colorAt) {
    ForEachCovered(shape, [&](int x, int y, float coverage) {
        Blend(x, y, colorAt(Vector2(x + 0.5f, y + 0.5f)), coverage);
    });
}

void IconCanvas::Fill(const Shape& shape, const Color& color) {
    Composite(shape, [&](Vector2) { return color; });
}

void IconCanvas::FillVertical(const Shape& shape, const Color& top, const Color& bottom, float y0, float y1) {
    float span = y1 - y0;
    Composite(shape, [&](Vector2 p) {
        float t = span != 0.f ? std::clamp((p.y - y0) / span, 0.f, 1.f) : 0.f;
        return Color::Lerp(top, bottom, t);
    });
}

void IconCanvas::Stroke(const Shape& shape, float strokeWidth, const Color& color) {
    Fill(shape.Outline(strokeWidth * 0.5f), color);
}

void IconCanvas::Erase(const Shape& shape) {
    ForEachCovered(shape, [&](int x, int y, float coverage) {
        float keep = 1.f - coverage;
        Color& d = pixels[size_t(y) * width + x];
        d = Color(d.r * keep, d.g * keep, d.b * keep, d.a * keep);
    });
}

Color IconCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0, 0, 0, 0);
    const Color& p = pixels[size_t(y) * width + x];
    if (p.a <= 0.f) return Color(0, 0, 0, 0);
    return Color(p.r / p.a, p.g / p.a, p.b / p.a, p.a);
}

std::shared_ptr<engine::Texture> IconCanvas::ToTexture(const Color& clearColor) const {
    auto texture = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::RGBA8);
    auto& bytes = texture->Pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = At(x, y);
            uint8_t alpha = ToByte(c.a);
            if (alpha == 0) c = clearColor;
            uint8_t* out = &bytes[(size_t(y) * width + x) * 4];
            out[0] = ToByte(c.r), out[1] = ToByte(c.g), out[2] = ToByte(c.b), out[3] = alpha;
        }
    texture->wrap = engine::TextureWrap::Clamp;
    texture->filter = engine::TextureFilter::Trilinear;
    texture->mipmaps = true;
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Sprite> IconCanvas::ToSprite(const engine::Vector4& border, const Color& clearColor) const {
    auto texture = ToTexture(clearColor);
    if (border != engine::Vector4(0)) {
        // The middle slices are squeezed along one axis only; a mip chosen for that axis would blur
        // the edges they keep at full size into visible bands.
        texture->mipmaps = false;
        texture->filter = engine::TextureFilter::Bilinear;
    }
    return std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, float(width), float(height)), Vector2(0.5f),
                                            engine::Sprite::kDefaultPixelsPerUnit, border);
}

}  // namespace kestrel::content
