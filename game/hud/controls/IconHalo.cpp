/*
 * Makes a halo sprite from a picture by spreading its alpha outwards, and keeps a halo image in
 * step with the picture in front of it. IconHalo::Of does the slow pixel work once per texture and
 * stores the result in the game context. IconHaloView checks each frame whether the picture has
 * another sprite and asks Of only then.
 */
#include "game/hud/controls/IconHalo.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Texture.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {

struct Halos {
    std::map<uint64_t, std::shared_ptr<engine::Sprite>> byTexture;
};

// Alpha grown by `r` pixels: the largest alpha within a disc, one row pass and one column pass
// of a square would look boxy, so the disc is walked directly (the pictures are small).
std::vector<uint8_t> Grow(const engine::Texture& t, int r) {
    int w = t.Width(), h = t.Height();
    const std::vector<uint8_t>& px = t.Pixels();
    std::vector<uint8_t> out(size_t(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t best = 0;
            // Nothing exceeds 255, so the search stops after the row that finds it.
            for (int dy = -r; dy <= r && best < 255; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    // Skips pixels outside the picture and the corners of the square: at radius 3
                    // the offset (2, 2) counts, as 8 <= 9, while (3, 1) does not, as 10 > 9.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > r * r) continue;
                    best = std::max(best, px[size_t(sy * w + sx) * 4 + 3]);
                }
            out[size_t(y * w + x)] = best;
        }
    return out;
}

}  // namespace

std::shared_ptr<engine::Sprite> IconHalo::Of(const std::shared_ptr<engine::Sprite>& picture) {
    const engine::Texture* source = picture ? picture->GetTexture().get() : nullptr;
    // Grow reads four bytes per pixel with alpha last, so other formats get no halo.
    if (!source || source->Format() != engine::TextureFormat::RGBA8 || source->IsRenderTarget()) return nullptr;
    auto& cache = GameContext::Get().Part<Halos>().byTexture;
    auto [it, added] = cache.try_emplace(source->Id());
    if (!added) return it->second;
    auto halo = std::make_shared<engine::Texture>(source->Width(), source->Height());
    halo->filter = source->filter;
    halo->wrap = source->wrap;
    halo->mipmaps = source->mipmaps;
    std::vector<uint8_t> alpha = Grow(*source, kRadius);
    std::vector<uint8_t>& to = halo->Pixels();
    for (size_t i = 0; i < alpha.size(); ++i) {
        // White leaves the colour to the image's tint.
        to[i * 4] = to[i * 4 + 1] = to[i * 4 + 2] = 255;
        to[i * 4 + 3] = alpha[i];
    }
    halo->Apply();
    // Taking the picture's rectangle, pivot, scale and border keeps the halo aligned with it when
    // both images have the same size.
    it->second = std::make_shared<engine::Sprite>(halo, picture->TextureRect(), picture->Pivot(),
                                                  picture->PixelsPerUnit(), picture->Border());
    return it->second;
}

}  // namespace kestrel

namespace kestrel {

void IconHaloView::LateUpdate() {
    engine::Image* picture = icon.Get();
    engine::Image* back = halo.Get();
    if (!picture || !back) return;
    const std::shared_ptr<engine::Sprite>& sprite = picture->GetSprite();
    bool shown = sprite && picture->IsActiveAndEnabled();
    // The pointer is only compared, never followed, so it need not keep the sprite alive.
    if (sprite.get() != shownFor) {
        shownFor = sprite.get();
        back->SetSprite(IconHalo::Of(sprite));
    }
    // Runs each frame because the picture can be switched off without changing its sprite.
    back->SetEnabled(shown && back->GetSprite());
}

}  // namespace kestrel
