/*
 * Stores an image as tightly packed rows of bytes and converts between those bytes and float
 * colours. SetPixel and GetPixel share one offset formula and ignore coordinates outside the
 * image. Writing pixels leaves the version alone, so a caller finishes a batch of writes with
 * Apply.
 */
#include "engine/core/Texture.h"

#include <algorithm>
#include <cmath>

namespace kestrel::engine {

uint64_t Texture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Texture::Texture(int w, int h, TextureFormat f) : id(NextId()), width(w), height(h), format(f) {
    // Negative sizes count as zero and give an empty buffer, which the pixel accessors check for.
    pixels.assign(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * BytesPerPixel(), 0);
}

int Texture::BytesPerPixel() const {
    switch (format) {
        case TextureFormat::RGBA8: return 4;
        case TextureFormat::RGB8: return 3;
        case TextureFormat::R8: return 1;
    }
    return 4;
}

// Clamping comes first so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.f)); }

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return;
    // In an RGB8 texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    uint8_t* p = &pixels[(size_t(y) * width + x) * BytesPerPixel()];
    float ch[4] = {c.r, c.g, c.b, c.a};
    // Channels beyond the format are dropped: RGB8 loses alpha and R8 keeps only red.
    for (int i = 0; i < BytesPerPixel(); ++i) p[i] = ToByte(ch[i]);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return {};
    const uint8_t* p = &pixels[(size_t(y) * width + x) * BytesPerPixel()];
    switch (format) {
        case TextureFormat::RGBA8: return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
        case TextureFormat::RGB8: return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f};
        case TextureFormat::R8: return {p[0] / 255.f, p[0] / 255.f, p[0] / 255.f, 1.f};
    }
    return {};
}

void Texture::Fill(const Color& c) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(x, y, c);
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int w, int h) {
    auto t = std::make_shared<Texture>(w, h, TextureFormat::RGBA8);
    t->renderTarget = true;
    // With no buffer, SetPixel does nothing and GetPixel returns a default colour, though width
    // and height remain set.
    t->pixels.clear();
    t->mipmaps = false;
    t->wrap = TextureWrap::Clamp;
    return t;
}

}  // namespace kestrel::engine
