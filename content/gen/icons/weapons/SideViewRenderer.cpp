/*
 * Turns meshes into a flat side picture with a small software rasteriser. Add collects triangles,
 * already lit and numbered by part, and Draw then fits all of them to the canvas, so whatever
 * should appear has to be added first. Draw fills sample buffers for depth, colour and part,
 * darkens the seams between parts, averages the samples into pixels with a coverage value, and
 * blends the outline and then the body onto the canvas. It leaves the collected triangles
 * unchanged.
 */
#include "content/gen/icons/weapons/SideViewRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/gen/icons/IconCanvas.h"
#include "engine/render/mesh/Mesh.h"

namespace kestrel::content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kSamples = 4;  // per pixel along each axis
const Vector3 kLight = glm::normalize(Vector3(0.7f, 0.65f, 0.3f));

// Flat lighting for a whole face. Flipping the normal towards the viewer makes the result
// independent of the winding, and a triangle without area gets a normal of +X instead of a
// division by zero. The light runs from 0.5 to 1.1, hence the caps; a face turned straight to the
// viewer gets about 0.92.
Color Lit(const Color& base, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    n = length > 0.f ? n / length : Vector3(1, 0, 0);
    if (n.x < 0.f) n = -n;  // the face the viewer sees
    float light = 0.5f + 0.6f * std::max(0.f, glm::dot(n, kLight));
    return Color(std::min(base.r * light, 1.f), std::min(base.g * light, 1.f), std::min(base.b * light, 1.f), 1.f);
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies.
float EdgeFunction(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

void SideViewRenderer::Add(const engine::Mesh& mesh, const Vector3& offset, const std::vector<Color>& slotColors) {
    const auto& vertices = mesh.Vertices();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        // The test for an empty list also protects size() - 1, which would wrap round at zero.
        // With two colours, slots 1, 2 and 3 all take the second.
        Color base = slotColors.empty() ? Color(0.5f, 0.5f, 0.5f)
                                        : slotColors[std::min<size_t>(size_t(s), slotColors.size() - 1)];
        const auto& indices = mesh.Triangles(s);
        // Adding to i instead of subtracting from the size keeps an empty list from wrapping
        // round, and leftover indices that don't make a full triangle are ignored.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
                continue;
            Vector3 a = vertices[indices[i]] + offset, b = vertices[indices[i + 1]] + offset,
                    c = vertices[indices[i + 2]] + offset;
            triangles.push_back({a, b, c, Lit(base, a, b, c), parts + s});
        }
    }
    // Keeps part numbers distinct between calls: after a mesh with two sub-meshes, numbered 0 and
    // 1, the next one starts at 2.
    parts += std::max(mesh.SubMeshCount(), 1);
}

void SideViewRenderer::Draw(IconCanvas& canvas, float margin, const Color& outline, float outlineWidth) const {
    // Without triangles the bounds below would keep their extreme starting values.
    if (triangles.empty()) return;
    // Picture x follows +Z, picture y follows -Y (rows run down).
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Triangle& t : triangles)
        for (const Vector3& v : {t.a, t.b, t.c}) {
            lo = glm::min(lo, Vector2(v.z, -v.y));
            hi = glm::max(hi, Vector2(v.z, -v.y));
        }
    // The lower limit keeps a mesh that is flat in one direction from causing a division by zero.
    Vector2 extent = glm::max(hi - lo, Vector2(1e-4f));
    // The tighter direction decides. On a 256 by 100 canvas with margin 8, an extent of 2 by 0.5
    // allows 120 or 168, so 120 is used and the picture measures 240 by 60.
    float scale = std::min((canvas.Width() - 2 * margin) / extent.x, (canvas.Height() - 2 * margin) / extent.y);
    // Places the middle of the bounds on the middle of the canvas.
    Vector2 origin = Vector2(canvas.Width(), canvas.Height()) * 0.5f - (lo + hi) * 0.5f * scale;

    const int w = canvas.Width() * kSamples, h = canvas.Height() * kSamples;
    std::vector<float> depth(size_t(w) * h, std::numeric_limits<float>::lowest());
    std::vector<Color> color(size_t(w) * h);
    // A part of -1 marks a sample that no triangle covers; the later passes test this and not the
    // colour.
    std::vector<int> part(size_t(w) * h, -1);
    auto project = [&](const Vector3& v) { return (origin + Vector2(v.z, -v.y) * scale) * float(kSamples); };

    for (const Triangle& t : triangles) {
        Vector2 a = project(t.a), b = project(t.b), c = project(t.c);
        float area = EdgeFunction(a, b, c);
        if (std::abs(area) < 1e-6f) continue;  // edge-on faces (tops, bottoms) cover nothing
        int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))), x1 = std::min(w - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y})))), y1 = std::min(h - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Vector2 p(x + 0.5f, y + 0.5f);
                // Dividing by the signed area makes the weights positive inside the triangle for
                // either winding, so faces count whichever way they turn. The weights add up to 1.
                float wa = EdgeFunction(b, c, p) / area, wb = EdgeFunction(c, a, p) / area, wc = 1.f - wa - wb;
                if (wa < 0.f || wb < 0.f || wc < 0.f) continue;
                // The viewer sits on +X, so the larger x is in front.
                float z = wa * t.a.x + wb * t.b.x + wc * t.c.x;
                size_t i = size_t(y) * w + x;
                // On equal depth the triangle added first stays.
                if (z <= depth[i]) continue;
                depth[i] = z, color[i] = t.color, part[i] = t.part;
            }
    }

    // Darken samples next to a different part so that stacked pieces stay apart.
    constexpr int kSeam = 3;
    std::vector<Color> shaded = color;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * w + x;
            if (part[i] < 0) continue;
            bool seam = false;
            for (auto [dx, dy] : {std::pair{kSeam, 0}, {-kSeam, 0}, {0, kSeam}, {0, -kSeam}}) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                size_t j = size_t(ny) * w + nx;
                // Only the sample lying farther back is darkened, so the piece in front keeps its
                // full shape. Uncovered neighbours don't count; the silhouette gets its outline
                // later. Three samples are three quarters of a pixel.
                if (part[j] >= 0 && part[j] != part[i] && depth[j] > depth[i]) seam = true;
            }
            if (seam) shaded[i] = Color(shaded[i].r * 0.45f, shaded[i].g * 0.45f, shaded[i].b * 0.45f, 1.f);
        }

    // Resolve the samples to pixels.
    const int cw = canvas.Width(), ch = canvas.Height();
    // Bottom is kept at least one pixel below top because their difference is a divisor further
    // down.
    const float top = origin.y + lo.y * scale, bottom = std::max(origin.y + hi.y * scale, top + 1.f);
    std::vector<float> alpha(size_t(cw) * ch, 0.f);
    std::vector<Color> resolved(size_t(cw) * ch);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            Color sum(0, 0, 0, 0);
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    size_t i = size_t(y * kSamples + sy) * w + (x * kSamples + sx);
                    if (part[i] < 0) continue;
                    sum = Color(sum.r + shaded[i].r, sum.g + shaded[i].g, sum.b + shaded[i].b, 1.f);
                    ++covered;
                }
            if (covered == 0) continue;
            size_t p = size_t(y) * cw + x;
            // With 4 of the 16 samples covered, alpha is 0.25.
            alpha[p] = float(covered) / (kSamples * kSamples);
            // Light falls from above: the top of the silhouette a little brighter than its foot.
            float t = std::clamp((y + 0.5f - top) / (bottom - top), 0.f, 1.f), light = 1.2f - 0.4f * t;
            // Divides by the covered samples, not by 16, so edge pixels keep their full colour and
            // alpha alone carries the coverage.
            resolved[p] = Color(std::min(sum.r / covered * light, 1.f), std::min(sum.g / covered * light, 1.f),
                                std::min(sum.b / covered * light, 1.f), 1.f);
        }

    // The outline: the silhouette grown by `outlineWidth`, drawn under it.
    const int reach = int(std::ceil(outlineWidth)) + 1, span = 2 * reach + 1;
    // A table of outline strength by pixel offset. For a width of 2, reach is 3: distance 1 gives
    // 1, distance 2 gives 0.5 and distance 3 gives 0, so nothing beyond the table could matter.
    std::vector<float> falloff(size_t(span) * span);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            falloff[size_t(dy + reach) * span + (dx + reach)] =
                std::clamp(outlineWidth + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            if (alpha[size_t(y) * cw + x] >= 1.f) continue;  // the body covers it whole
            float grown = 0.f;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= cw || ny >= ch) continue;
                    // Taking the largest value, not the sum, keeps overlapping neighbours from
                    // thickening the outline.
                    grown = std::max(grown, alpha[size_t(ny) * cw + nx] * falloff[size_t(dy + reach) * span + (dx + reach)]);
                }
            canvas.Blend(x, y, outline, grown);
        }
    // The body goes over the outline, so a partly covered edge pixel lets the outline show through
    // and not the background.
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            size_t p = size_t(y) * cw + x;
            if (alpha[p] > 0.f) canvas.Blend(x, y, resolved[p], alpha[p]);
        }
}

}  // namespace kestrel::content
