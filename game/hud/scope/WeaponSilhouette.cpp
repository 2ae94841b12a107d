/*
 * Turns a weapon picture into a light grey copy by compressing its brightness into the top of the
 * range while keeping its transparency. OfRecord only finds the source picture and passes it to
 * Of. Nothing is cached here, so a caller that draws every frame should keep the result.
 */
#include "game/hud/scope/WeaponSilhouette.h"

#include <cstdint>
#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/core/Texture.h"
#include "engine/ui/draw/Sprite.h"
#include "game/catalogue/PictureLoader.h"
#include "game/catalogue/WeaponInfo.h"

namespace kestrel {

namespace {

// The darkest body still reads as light grey beside its white rim.
constexpr float kDarkest = 0.78f;

}  // namespace

std::shared_ptr<engine::Sprite> WeaponSilhouette::Of(const std::shared_ptr<engine::Sprite>& picture) {
    const engine::Texture* source = picture ? picture->GetTexture().get() : nullptr;
    // The loop below assumes four bytes per pixel in readable memory. A null picture also leaves
    // here, as null.
    if (!source || source->Format() != engine::TextureFormat::RGBA8 || source->IsRenderTarget()) return picture;
    // The pixels go into a new texture, so other users of the source picture keep its colours.
    auto light = std::make_shared<engine::Texture>(source->Width(), source->Height());
    light->filter = source->filter;
    light->wrap = source->wrap;
    light->mipmaps = source->mipmaps;
    const std::vector<uint8_t>& from = source->Pixels();
    std::vector<uint8_t>& to = light->Pixels();
    for (size_t i = 0; i + 3 < from.size(); i += 4) {
        const float luminance = (0.299f * from[i] + 0.587f * from[i + 1] + 0.114f * from[i + 2]) / 255.f;
        // Maps brightness 0..1 onto 0.78..1, and the added 0.5 rounds to nearest: black gives 199,
        // middle grey 227, white 255.
        const auto value = static_cast<uint8_t>(255.f * (kDarkest + (1 - kDarkest) * luminance) + 0.5f);
        to[i] = to[i + 1] = to[i + 2] = value;
        // The unchanged alpha keeps the outline of the weapon.
        to[i + 3] = from[i + 3];
    }
    light->Apply();
    // The copy has the source's dimensions, so the source's rectangle, pivot and border still fit
    // it.
    return std::make_shared<engine::Sprite>(light, picture->TextureRect(), picture->Pivot(),
                                            picture->PixelsPerUnit(), picture->Border());
}

std::shared_ptr<engine::Sprite> WeaponSilhouette::OfRecord(const WeaponInfo& info) {
    std::shared_ptr<engine::Sprite> source =
        info.sprite ? info.sprite : PictureLoader::Load(std::string(content::icons::kWeaponsFolder) + info.id);
    return source ? Of(source) : nullptr;
}

}  // namespace kestrel
