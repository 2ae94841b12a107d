/*
 * Draws the rank badges pixel by pixel from shape tests in unit coordinates and registers them by
 * number. Draw derives chevron and star counts from the badge number, then asks the shape helpers
 * about each pixel. Marks are tested inside the shield alone, so they never spill past its
 * outline.
 */
#include "game/progression/RankBadges.h"

#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Texture.h"

namespace kestrel {

namespace {

using engine::Color;

// Shield outline in unit coordinates (x, y in 0..1, y down): straight top half, pointed bottom.
bool InShield(float x, float y) {
    float dx = std::abs(x - 0.5f);
    if (y < 0.08f || y > 0.94f) return false;
    if (y < 0.55f) return dx < 0.40f;
    // The half-width shrinks linearly from 0.40 at y = 0.55, where it meets the straight sides, to
    // 0 at 0.94; at y = 0.745 it is 0.20.
    return dx < 0.40f * (0.94f - y) / 0.39f;
}

// A V-shaped band centred at height `top`.
bool InChevron(float x, float y, float top) {
    float dx = std::abs(x - 0.5f);
    if (dx > 0.30f) return false;
    float centre = top + dx * 0.6f;
    return std::abs(y - centre) < 0.045f;
}

bool InStar(float x, float y, float cx, float cy) {
    float dx = x - cx, dy = y - cy;
    float r = std::sqrt(dx * dx + dy * dy);
    float a = std::atan2(dy, dx);
    // The radius limit swings between 0.015 and 0.075 five times per turn, which makes the five
    // points.
    float edge = 0.045f + 0.03f * std::cos(5.f * a);
    return r < edge;
}

}  // namespace

std::shared_ptr<engine::Texture> RankBadges::Draw(int number) {
    auto tex = std::make_shared<engine::Texture>(kSize, kSize);
    tex->name = "rank" + std::to_string(number);
    // Badge 8 gives 7 % 3 + 1 = 2 chevrons and 7 / 3 = 2 stars, the stars centred at x = 0.42 and
    // 0.58.
    int chevrons = (number - 1) % 3 + 1;
    int stars = (number - 1) / 3;
    const Color white{1, 1, 1, 1}, clear{1, 1, 1, 0}, dim{1, 1, 1, 0.55f};
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            float x = (px + 0.5f) / kSize, y = (py + 0.5f) / kSize;
            Color c = clear;
            if (InShield(x, y)) {
                c = dim;
                for (int i = 0; i < chevrons; ++i)
                    if (InChevron(x, y, 0.42f + 0.14f * i)) c = white;
                for (int i = 0; i < stars; ++i)
                    if (InStar(x, y, 0.5f + (i - (stars - 1) * 0.5f) * 0.16f, 0.22f)) c = white;
            }
            tex->SetPixel(px, py, c);
        }
    }
    tex->Apply();
    return tex;
}

void RankBadges::Register(engine::Resources& resources) {
    for (int i = 1; i <= kCount; ++i) resources.RegisterAsset(kPathPrefix + std::to_string(i), Draw(i));
}

}  // namespace kestrel
