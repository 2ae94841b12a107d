/*
 * Makes the image for a spray and fills it, with one look for a missing spray and for a spray
 * without a texture.
 */
#include "game/menu/meta/SprayPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Texture.h"
#include "engine/ui/draw/RawImage.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

engine::RawImage* SprayPicture::Add(engine::GameObject& parent, const std::string& name, const UiWidgets::Box& box) {
    engine::GameObject& go = UiWidgets::Node(parent, name, box);
    auto* image = go.AddComponent<engine::RawImage>();
    // The picture lets taps through to the row or cell behind it.
    image->SetRaycastTarget(false);
    Show(image, nullptr);
    return image;
}

void SprayPicture::Show(engine::RawImage* image, const SprayInfo* spray) {
    if (!image) return;
    image->SetTexture(spray ? spray->texture : nullptr);
    // White leaves the texture's own colours unchanged.
    image->SetColor(spray && spray->texture ? engine::Color(1, 1, 1, 1) : kEmptyColor);
}

}  // namespace kestrel
