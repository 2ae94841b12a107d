/*
 * Computes a picture pixel by pixel on the CPU and uploads it as a texture. Each pixel starts as
 * sky and is overwritten by the sun or its glow, the ridges from far to near and last the bird, so
 * the order of the tests is the depth order. Shapes are fixed in pixels for a 640 by 360 picture;
 * the design changes only the colours.
 */
#include "game/services/ads/HouseAdPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Texture.h"

namespace kestrel {

using engine::Color;

namespace {

struct Palette {
    Color skyTop, skyLow, sun, ridges[3], bird;
};

// Each row follows the field order of Palette, with its ridges listed far to near.
constexpr std::array<Palette, HouseAdPicture::kDesigns> kPalettes{{
    {{0.12f, 0.16f, 0.35f, 1}, {0.98f, 0.56f, 0.25f, 1}, {1, 0.86f, 0.5f, 1},
     {{0.45f, 0.25f, 0.32f, 1}, {0.28f, 0.16f, 0.26f, 1}, {0.13f, 0.08f, 0.15f, 1}}, {0.06f, 0.04f, 0.06f, 1}},
    {{0.1f, 0.34f, 0.56f, 1}, {0.66f, 0.86f, 0.93f, 1}, {1, 0.98f, 0.85f, 1},
     {{0.36f, 0.55f, 0.42f, 1}, {0.22f, 0.4f, 0.3f, 1}, {0.11f, 0.24f, 0.18f, 1}}, {0.18f, 0.12f, 0.08f, 1}},
    {{0.04f, 0.05f, 0.12f, 1}, {0.3f, 0.2f, 0.45f, 1}, {0.95f, 0.95f, 0.88f, 1},
     {{0.22f, 0.2f, 0.34f, 1}, {0.14f, 0.13f, 0.24f, 1}, {0.07f, 0.07f, 0.13f, 1}}, {0.9f, 0.62f, 0.2f, 1}},
}};

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1 stays 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// The height of ridge `i` (0 far, 2 near) at column x, in pixels from the bottom.
float RidgeHeight(int i, float x) {
    // Nearer ridges sit lower: the bases are 150, 105 and 60. The two waves add at most 42 either
    // way, so the far ridge stays between 108 and 192.
    const float base = 150.f - 45.f * static_cast<float>(i);
    const float f = 0.011f + 0.006f * static_cast<float>(i);
    return base + 28.f * std::sin(x * f + 1.7f * static_cast<float>(i)) + 14.f * std::sin(x * f * 2.9f + 0.4f);
}

// The hovering bird: a body and two swept wings, in pixel coordinates with y up.
bool InBird(float x, float y) {
    const float cx = 505, cy = 178;
    const float dx = x - cx, dy = y - cy;
    // A quick reject for most pixels. The box must enclose the body, tail and wings below, or a
    // shape made larger would be cut off at its edge.
    if (dx < -102 || dx > 90 || dy < -10 || dy > 56) return false;
    if ((dx * dx) / (26.f * 26.f) + (dy * dy) / (8.f * 8.f) <= 1.f) return true;  // body
    if (dx > 20 && dx < 40 && std::abs(dy + (dx - 20) * 0.35f) < 4.f - (dx - 20) * 0.15f) return true;  // tail
    // Wings: from the shoulders out and up, thinning to the tips.
    const float ax = std::abs(dx + 6);
    // Folding dx around -6 mirrors one wing into two. At ax = 50 the edge is 21 and the thickness
    // about 8.6, so the wing covers dy from about 18.4 to 29.6.
    if (ax < 95 && dy > 0) {
        const float edge = ax * 0.42f;
        const float thickness = 14.f * (1.f - ax / 95.f) + 2.f;
        if (dy > edge - thickness * 0.3f && dy < edge + thickness) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<engine::Texture> HouseAdPicture::Draw(int design) {
    // The second remainder keeps negative designs in range: -1 gives -1, then 2, the last palette.
    const Palette& p = kPalettes[static_cast<size_t>(((design % kDesigns) + kDesigns) % kDesigns)];
    auto texture = std::make_shared<engine::Texture>(kWidth, kHeight);
    texture->mipmaps = false;
    texture->wrap = engine::TextureWrap::Clamp;
    std::vector<uint8_t>& pixels = texture->Pixels();
    const float sunX = 200, sunY = 170, sunR = 46, glowR = sunR * 2.2f;
    // The ridges change along a row only: one height per column and ridge.
    std::array<std::array<float, 3>, kWidth> ridges;
    for (int x = 0; x < kWidth; ++x)
        for (int i = 0; i < 3; ++i) ridges[x][i] = RidgeHeight(i, static_cast<float>(x));
    for (int y = 0; y < kHeight; ++y) {
        // Rows run top to bottom; the drawing works with y up.
        const float up = static_cast<float>(kHeight - 1 - y);
        const Color sky = Mix(p.skyLow, p.skyTop, up / kHeight);
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x);
            Color c = sky;
            const float dx = fx - sunX, dy = up - sunY, d2 = dx * dx + dy * dy;
            // Squared distances spare a root outside the glow. The glow starts as an even mix at
            // the sun's rim (46) and fades to plain sky at 101.2; halfway, at 73.6, it is three
            // quarters sky.
            if (d2 < sunR * sunR)
                c = p.sun;
            else if (d2 < glowR * glowR)
                c = Mix(p.sun, sky, (std::sqrt(d2) - sunR) / (glowR - sunR) * 0.5f + 0.5f);
            // No early exit: the last ridge that covers the pixel wins, which is the nearest.
            for (int i = 0; i < 3; ++i)
                if (up < ridges[x][i]) c = p.ridges[i];
            if (InBird(fx, up)) c = p.bird;
            uint8_t* out = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            out[0] = ToByte(c.r);
            out[1] = ToByte(c.g);
            out[2] = ToByte(c.b);
            out[3] = 255;
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace kestrel
