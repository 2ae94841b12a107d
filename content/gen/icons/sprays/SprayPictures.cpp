/*
 * Lists the spray designs and paints a design into a repeating texture. MakeDesigns pairs each
 * pattern with four palettes; the list is built on first use and then shared by every lookup. Draw
 * takes a design, derives a seed from its id and asks Shade for the colour at four points in each
 * pixel. Shade is a pure function of design, seed and position, so drawing the same design again
 * gives the same picture. Positions run from 0 to 1 across the picture and are scaled by the
 * design's repeats into pattern cells.
 */
#include "content/gen/icons/sprays/SprayPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "content/gen/icons/IconCanvas.h"
#include "engine/core/Texture.h"

namespace kestrel::content {

using engine::Color;

namespace {

// The name becomes the second half of a design's id, so renaming a palette changes the ids Find
// accepts, and with them the seeds.
struct Palette {
    const char* name;
    Color base, ink, accent;
};

// Eight families of colour; every pattern comes in four of them.
const std::array<Palette, 8> kPalettes{{
    {"forest", {0.2f, 0.26f, 0.14f, 1}, {0.56f, 0.6f, 0.32f, 1}, {0.05f, 0.07f, 0.04f, 1}},
    {"desert", {0.78f, 0.68f, 0.49f, 1}, {0.55f, 0.41f, 0.25f, 1}, {0.32f, 0.24f, 0.16f, 1}},
    {"arctic", {0.88f, 0.92f, 0.95f, 1}, {0.45f, 0.53f, 0.62f, 1}, {0.18f, 0.23f, 0.3f, 1}},
    {"ember", {0.14f, 0.05f, 0.04f, 1}, {0.95f, 0.36f, 0.06f, 1}, {1, 0.84f, 0.25f, 1}},
    {"ocean", {0.03f, 0.13f, 0.27f, 1}, {0.1f, 0.56f, 0.82f, 1}, {0.72f, 0.95f, 1, 1}},
    {"neon", {0.06f, 0.02f, 0.12f, 1}, {0.96f, 0.12f, 0.7f, 1}, {0.2f, 1, 0.88f, 1}},
    {"gold", {0.17f, 0.11f, 0.03f, 1}, {0.96f, 0.76f, 0.22f, 1}, {1, 0.96f, 0.74f, 1}},
    {"royal", {0.13f, 0.06f, 0.32f, 1}, {0.58f, 0.28f, 0.92f, 1}, {0.98f, 0.86f, 0.3f, 1}},
}};

// The repeats here are the smaller of the two sizes; MakeDesigns adds one for every second
// colouring.
struct PatternInfo {
    SprayPattern pattern;
    const char* name;
    int repeats;
};

// The position of an entry picks its palettes in MakeDesigns, so reordering the table changes
// which ids exist and not just their order.
const std::array<PatternInfo, 16> kPatterns{{
    {SprayPattern::Stripes, "stripes", 4}, {SprayPattern::Checks, "checks", 4},
    {SprayPattern::Dots, "dots", 5},       {SprayPattern::Waves, "waves", 5},
    {SprayPattern::Hexagons, "hex", 4},    {SprayPattern::Camo, "camo", 3},
    {SprayPattern::Chevrons, "chevron", 4}, {SprayPattern::Bands, "bands", 6},
    {SprayPattern::Weave, "weave", 4},     {SprayPattern::Tiger, "tiger", 3},
    {SprayPattern::Triangles, "tri", 4},   {SprayPattern::Crosses, "cross", 4},
    {SprayPattern::Scales, "scales", 4},   {SprayPattern::Flames, "flames", 2},
    {SprayPattern::Rings, "rings", 2},     {SprayPattern::Circuit, "circuit", 6},
}};

constexpr float kTau = 6.2831853f;

float Frac(float x) { return x - std::floor(x); }
// The remainder of a negative number is negative or zero in C++, so n is added before the second
// remainder: -1 with n = 4 gives -1, then 3.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

// Unsigned arithmetic wraps around by definition, so negative coordinates and large products are
// well defined here and give the same result on each run.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}
// Keeps the low 16 bits, which gives steps of 1/65535 from 0 to 1, both ends included.
float Hash01(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) & 0xFFFFu) / 65535.f; }

// Value noise on an n × n lattice that wraps, so the picture tiles.
float Noise(float u, float v, int n, uint32_t seed) {
    float x = u * float(n), y = v * float(n);
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    // The smoothing curve is flat at 0 and 1, so neighbouring lattice cells meet without a visible
    // crease.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Wrapping the corner indices makes the last column blend into the first: with n = 4, the
    // right-hand neighbour of column 3 is column 0.
    auto at = [&](int dx, int dy) { return Hash01(Wrap(ix + dx, n), Wrap(iy + dy, n), seed); };
    float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}
// Three layers of noise, each with twice the lattice of the one before and its own seed. The
// weights 0.55, 0.3 and 0.15 add up to 1, so the result stays between 0 and 1, and the doubled
// lattices are still whole numbers, which keeps the wrap.
float Fbm(float u, float v, int n, uint32_t seed) {
    return Noise(u, v, n, seed) * 0.55f + Noise(u, v, n * 2, seed + 1) * 0.3f + Noise(u, v, n * 4, seed + 2) * 0.15f;
}

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

// The 32-bit FNV-1a hash of the id. The cast to uint8_t keeps characters above 127 from being
// sign-extended where char is signed, so the seed doesn't depend on the platform.
uint32_t Seed(const std::string& id) {
    uint32_t h = 2166136261u;
    for (char c : id) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// Distances to the nearest and second-nearest centre of a grid whose odd rows are shifted by half
// a cell (honeycomb-like cells); `cell` gets the nearest centre's cell.
void NearestCentres(float x, float y, int n, float& d1, float& d2, int& cellX, int& cellY) {
    d1 = d2 = 1e9f;
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    for (int j = iy - 1; j <= iy + 1; ++j)
        for (int i = ix - 1; i <= ix + 1; ++i) {
            // The centre uses the unwrapped i and j so that distances stay right across the
            // picture's edge; only the reported cell is wrapped. With n = 4, the point (0.2, 1.5)
            // is 0.2 from the centre at x = 0 and 0.8 from the one at x = 1, and the nearest cell,
            // i = -1, is reported as column 3.
            float cx = float(i) + 0.5f + (Wrap(j, 2) ? 0.5f : 0.f), cy = float(j) + 0.5f;
            float d = std::hypot(x - cx, (y - cy) * 1.12f);
            if (d < d1) {
                // The old nearest has to move down to second place before it is overwritten.
                d2 = d1, d1 = d;
                cellX = Wrap(i, n), cellY = Wrap(j, n);
            } else if (d < d2) {
                d2 = d;
            }
        }
}

// Expects u and v from 0 up to but not including 1. Here x and y count cells, fu and fv are the
// place inside a cell, and ci and cj are the cell's wrapped indices. The noise patterns and those
// with a random choice per cell use the seed; the others ignore it.
Color Shade(const SprayDesign& d, uint32_t seed, float u, float v) {
    const int n = d.repeats;
    const float x = u * float(n), y = v * float(n);
    const float fu = Frac(x), fv = Frac(y);
    const int ci = Wrap(int(std::floor(x)), n), cj = Wrap(int(std::floor(y)), n);
    switch (d.pattern) {
        case SprayPattern::Stripes: {
            // One repeat is split by t into half base, 0.08 accent and 0.42 ink.
            float t = Frac(float(n) * (u + v));
            return t < 0.5f ? d.base : t < 0.58f ? d.accent : d.ink;
        }
        case SprayPattern::Checks: {
            bool dark = (ci + cj) % 2 == 1;
            bool inner = std::max(std::abs(fu - 0.5f), std::abs(fv - 0.5f)) < 0.18f;
            return dark ? (inner ? d.accent : d.ink) : d.base;
        }
        case SprayPattern::Dots: {
            float r = std::hypot(fu - 0.5f, fv - 0.5f);
            return r < 0.13f ? d.accent : r < 0.32f ? d.ink : d.base;
        }
        case SprayPattern::Waves: {
            float t = Frac(y + 0.3f * std::sin(kTau * 2.f * u));
            return t < 0.4f ? d.base : t < 0.8f ? d.ink : d.accent;
        }
        case SprayPattern::Hexagons: {
            float d1, d2;
            int hx = 0, hy = 0;
            NearestCentres(x, y, n, d1, d2, hx, hy);
            // On the border between two cells both distances are equal, so a small difference
            // marks a line along it.
            if (d2 - d1 < 0.09f) return d.accent;
            return Hash01(hx, hy, seed) < 0.35f ? d.ink : d.base;
        }
        case SprayPattern::Camo: {
            float t = Fbm(u, v, n, seed);
            // Fbm averages many hash values, which gather near 0.5, so the thresholds lie close
            // together there.
            return t < 0.42f ? d.base : t < 0.52f ? d.ink : t < 0.6f ? d.accent : Mix(d.ink, d.base, 0.5f);
        }
        case SprayPattern::Chevrons: {
            float t = Frac(y + 2.f * std::abs(fu - 0.5f));
            return t < 0.45f ? d.base : t < 0.6f ? d.accent : d.ink;
        }
        case SprayPattern::Bands: {
            float g = 0.5f + 0.5f * std::cos(kTau * (u + 2.f * v));
            return Frac(x + y) < 0.08f ? d.accent : Mix(d.base, d.ink, g);
        }
        case SprayPattern::Weave: {
            bool across = (ci + cj) % 2 == 0;
            float s = Frac((across ? fv : fu) * 3.f);
            // Rises from 0.65 at a thread's edge to 1 in its middle, so up to 35 percent accent
            // darkens or tints the gaps between the three threads of a cell.
            float shade = 0.65f + 0.35f * std::sin(s * 3.14159f);
            return Mix(d.accent, across ? d.ink : d.base, shade);
        }
        case SprayPattern::Tiger: {
            // The noise shifts a stripe by up to 0.9 of its period. Its lattice stays at 3
            // whatever the repeats are.
            float t = Frac(x + 0.9f * Fbm(u, v, 3, seed));
            return t < 0.28f ? d.accent : t < 0.36f ? d.ink : d.base;
        }
        case SprayPattern::Triangles: {
            int half = fu + fv < 1.f ? 0 : 1;
            // Doubling ci gives each half of a cell its own number: column 1 uses 2 and 3.
            float h = Hash01(ci * 2 + half, cj, seed);
            return h < 0.33f ? d.base : h < 0.66f ? d.ink : d.accent;
        }
        case SprayPattern::Crosses: {
            float ax = std::abs(fu - 0.5f), ay = std::abs(fv - 0.5f);
            bool arm = (ax < 0.09f && ay < 0.34f) || (ay < 0.09f && ax < 0.34f);
            if (std::max(ax, ay) < 0.06f) return d.accent;
            return arm ? d.ink : ((ci + cj) % 2 ? Mix(d.base, d.ink, 0.18f) : d.base);
        }
        case SprayPattern::Scales: {
            float shift = cj % 2 ? 0.5f : 0.f;
            // The rings are centred on the bottom edge of a cell, and odd rows move them sideways
            // by half a cell.
            float r = std::hypot(Frac(fu + shift) - 0.5f, fv - 1.f);
            float ring = Frac(r * 2.5f);
            return ring < 0.18f ? d.accent : ring < 0.55f ? d.ink : d.base;
        }
        case SprayPattern::Flames: {
            float t = Frac(y + 0.55f * Fbm(u, v, 4, seed) + 0.15f * std::sin(kTau * 3.f * u));
            // Two blends in a row: t = 0.25 is halfway from base to ink, t = 0.75 halfway from ink
            // to accent. Where t wraps, accent meets base in a hard edge.
            return t < 0.5f ? Mix(d.base, d.ink, t * 2.f) : Mix(d.ink, d.accent, (t - 0.5f) * 2.f);
        }
        case SprayPattern::Rings: {
            float r = std::hypot(fu - 0.5f, fv - 0.5f);
            if (r < 0.08f) return d.accent;
            return Frac(r * 5.f) < 0.5f ? d.ink : d.base;
        }
        case SprayPattern::Circuit: {
            // Three bits of one hash choose a horizontal line, a vertical line and a round pad
            // independently. The pad is tested first so that it covers the lines.
            uint32_t h = Hash(ci, cj, seed);
            float ax = std::abs(fu - 0.5f), ay = std::abs(fv - 0.5f);
            if ((h & 4) && std::hypot(ax, ay) < 0.16f) return d.accent;
            if (((h & 1) && ay < 0.07f) || ((h & 2) && ax < 0.07f)) return d.ink;
            return d.base;
        }
    }
    return d.base;
}

std::vector<SprayDesign> MakeDesigns() {
    std::vector<SprayDesign> designs;
    for (size_t p = 0; p < kPatterns.size(); ++p)
        for (size_t k = 0; k < 4; ++k) {
            // Steps of 2 give a pattern four different palettes. The p / 8 term moves the second
            // eight patterns on by one: pattern 0 gets palettes 0, 2, 4 and 6, pattern 8 gets 1,
            // 3, 5 and 7.
            const Palette& palette = kPalettes[(p + k * 2 + (p / 8)) % kPalettes.size()];
            SprayDesign d;
            d.id = std::string(kPatterns[p].name) + "_" + palette.name;
            d.pattern = kPatterns[p].pattern;
            d.base = palette.base, d.ink = palette.ink, d.accent = palette.accent;
            // Two sizes of each pattern, so two colourings also differ in shape.
            d.repeats = kPatterns[p].repeats + static_cast<int>(k % 2);
            designs.push_back(std::move(d));
        }
    return designs;
}

}  // namespace

const std::vector<SprayDesign>& SprayPictures::Designs() {
    // Built once on the first call and not changed afterwards, so references to it and the
    // pointers from Find stay valid.
    static const std::vector<SprayDesign> designs = MakeDesigns();
    return designs;
}

const SprayDesign* SprayPictures::Find(std::string_view id) {
    for (const SprayDesign& d : Designs())
        if (d.id == id) return &d;
    return nullptr;
}

std::shared_ptr<engine::Texture> SprayPictures::Draw(std::string_view id) {
    const SprayDesign* design = Find(id);
    return design ? Draw(*design) : nullptr;
}

std::shared_ptr<engine::Texture> SprayPictures::Draw(const SprayDesign& design) {
    IconCanvas canvas(kSize, kSize);
    const uint32_t seed = Seed(design.id);
    constexpr float kStep = 1.f / float(kSize);
    // Four samples a pixel smooth the pattern's edges.
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            Color c(0, 0, 0, 1);
            for (float sy : {0.25f, 0.75f})
                for (float sx : {0.25f, 0.75f}) {
                    // Samples sit a quarter and three quarters into the pixel, so u and v run from
                    // 0.25/128 to 127.75/128 and stay below 1.
                    Color s = Shade(design, seed, (float(px) + sx) * kStep, (float(py) + sy) * kStep);
                    // Four quarters make the average. Alpha isn't summed; it starts at 1, so the
                    // picture is opaque.
                    c.r += s.r * 0.25f, c.g += s.g * 0.25f, c.b += s.b * 0.25f;
                }
            canvas.Blend(px, py, c);
        }
    auto texture = canvas.ToTexture();
    texture->wrap = engine::TextureWrap::Repeat;
    return texture;
}

}  // namespace kestrel::content
