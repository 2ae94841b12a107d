/*
 * Paints a grey picture for a surface pattern, pixel by pixel. Make turns each pixel into a point
 * of the unit square, Shade gives the brightness there from noise and grid lines, and Make then
 * stretches the contrast and writes the bytes. The noise depends only on position and seed, so
 * there is no state between pixels. Grids use whole numbers of cells, so that lines meet when the
 * picture repeats.
 */
#include "content/gen/textures/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Texture.h"

namespace kestrel::content {

namespace {

// Integer hash noise: the same picture on every run and machine.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow by definition, which the same result everywhere
    // depends on; signed integers would not allow it.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits, so the result lies in 0..1 with both ends possible.
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Value noise of period `period` cells, wrapping at the picture's edge so it tiles.
float Noise(float x, float y, int period, int seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int cx, int cy) {
        // The second modulo brings negative cells into range, as % keeps the sign: with period 4,
        // cell -1 becomes 3, and cell 4 becomes 0, so the last cell blends into the first.
        return Hash(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    // The smoothing curve is flat at both ends of a cell, which hides the cell borders that a
    // straight blend would show.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of noise over the unit square u, v in [0, 1).
float Fractal(float u, float v, int baseCells, int octaves, int seed) {
    // Cells double with each octave and are passed as the period too, so every octave wraps at the
    // same edge. Dividing by the summed weights, 1 + 0.5 + 0.25 = 1.75 for three octaves, keeps
    // the result in 0..1.
    float sum = 0, weight = 0, amplitude = 1;
    int cells = baseCells;
    for (int i = 0; i < octaves; ++i, cells *= 2, amplitude *= 0.5f) {
        sum += amplitude * Noise(u * float(cells), v * float(cells), cells, seed + i);
        weight += amplitude;
    }
    return sum / weight;
}

// Distance (in units of a cell) from (u, v) to the nearest grout line of a grid of `cols` x
// `rows`, odd rows shifted by `shift` of a cell.
float Grout(float u, float v, int cols, int rows, float shift) {
    float y = v * float(rows);
    int row = int(std::floor(y));
    float x = u * float(cols) + ((row & 1) ? shift : 0.f);
    // Turned from columns into row heights, so that upright and level lines come out equally wide.
    // With 4 columns and 8 rows, 0.03 of a column counts as 0.06 of a row, and both are 0.0075 of
    // the picture.
    float dx = std::fabs(x - std::round(x)) / float(cols) * float(rows);
    float dy = std::fabs(y - std::round(y));
    return std::min(dx, dy);
}

float Shade(SurfacePattern pattern, float u, float v) {
    switch (pattern) {
        case SurfacePattern::Sand: {
            // Noise bends the six ripples; six whole waves over v let the pattern close at the
            // edge.
            float ripples = 0.5f + 0.5f * std::sin((v + 0.08f * Fractal(u, v, 2, 2, 3)) * 2 * float(M_PI) * 6);
            return 0.8f + 0.1f * Fractal(u, v, 16, 3, 1) + 0.05f * ripples;
        }
        case SurfacePattern::Plaster:
            return 0.82f + 0.12f * Fractal(u, v, 4, 4, 11) + 0.04f * Hash(int(u * 512), int(v * 512), 12);
        case SurfacePattern::Brick: {
            float g = Grout(u, v, 4, 8, 0.5f);
            int row = int(v * 8), col = int(u * 4 + ((row & 1) ? 0.5f : 0.f));
            // In odd rows the shifted column reaches 4 at the right edge: u = 0.95 gives 3.8 + 0.5
            // = 4.3. The modulo makes it column 0, so both halves of the brick cut by the edge get
            // the same shade.
            float brick = 0.8f + 0.14f * Hash(col % 4, row, 21) + 0.06f * Fractal(u, v, 16, 2, 22);
            return g < 0.06f ? 0.6f : brick;
        }
        case SurfacePattern::Concrete: {
            float g = Grout(u, v, 2, 2, 0.f);
            float stain = Fractal(u, v, 4, 4, 31);
            return (g < 0.012f ? 0.7f : 0.86f) + 0.1f * stain - 0.03f * Hash(int(u * 256), int(v * 256), 32);
        }
        case SurfacePattern::Metal: {
            // Squeezing u leaves fewer than 2 noise cells across against 32 down, which draws the
            // noise out into long streaks.
            float brushed = Fractal(u * 0.05f, v, 32, 2, 41);
            float g = Grout(u, v, 1, 2, 0.f);
            float rivet = 0;
            for (float cx : {0.06f, 0.94f})
                for (float cy : {0.06f, 0.44f, 0.56f, 0.94f})
                    rivet = std::max(rivet, 1.f - std::hypot(u - cx, v - cy) / 0.018f);
            return (g < 0.01f ? 0.62f : 0.8f + 0.14f * brushed) + 0.12f * std::clamp(rivet, 0.f, 1.f);
        }
        case SurfacePattern::Wood: {
            float plank = std::floor(u * 4);
            // Each plank shifts the wave by its own 0.37 of a phase step, so the grain does not
            // run on across the gaps.
            float grain = std::sin((v * 3 + Fractal(u, v, 4, 2, 51) * 1.5f + plank * 0.37f) * 2 * float(M_PI) * 4);
            float gap = std::fabs(u * 4 - std::round(u * 4));
            return gap < 0.03f ? 0.55f : 0.82f + 0.08f * grain + 0.08f * Hash(int(plank), 0, 52);
        }
        case SurfacePattern::Tiles: {
            float g = Grout(u, v, 4, 4, 0.f);
            int tx = int(u * 4), ty = int(v * 4);
            float checker = ((tx + ty) & 1) ? 0.05f : 0.f;
            return g < 0.04f ? 0.66f : 0.88f + checker + 0.04f * Fractal(u, v, 8, 2, 61) - 0.03f;
        }
    }
    return 1.f;
}

// Shades are spread around this mean: 0.6 becomes 0.86 - 0.26 * 1.7 = 0.418, while 1 becomes about
// 1.1 and is cut to 1 in Make.
constexpr float kMean = 0.86f, kContrast = 1.7f;

}  // namespace

std::shared_ptr<engine::Texture> SurfaceTextures::Make(SurfacePattern pattern, int size) {
    auto texture = std::make_shared<engine::Texture>(size, size, engine::TextureFormat::RGBA8);
    auto& px = texture->Pixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so cell numbers
            // such as int(u * 4) stay below 4.
            float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            // Grain strong enough to read at a distance once the vertex colour tints it.
            float shade = kMean + (Shade(pattern, u, v) - kMean) * kContrast;
            auto value = uint8_t(std::lround(std::clamp(shade, 0.f, 1.f) * 255.f));
            uint8_t* p = &px[size_t(y * size + x) * 4];
            p[0] = p[1] = p[2] = value;
            p[3] = 255;
        }
    texture->filter = engine::TextureFilter::Trilinear;
    texture->wrap = engine::TextureWrap::Repeat;
    texture->mipmaps = true;
    texture->Apply();
    return texture;
}

}  // namespace kestrel::content
