/*
 * Loads a picture by path and returns it as a sprite, whichever of two asset types it was stored
 * as.
 */
#include "game/catalogue/PictureLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Texture.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel {

std::shared_ptr<engine::Sprite> PictureLoader::Load(std::string_view path) {
    auto asset = engine::Engine::Get().GetResources().LoadAsset(path);
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset)) return sprite;
    // A bare texture is wrapped in a sprite on each call.
    if (auto texture = std::dynamic_pointer_cast<engine::Texture>(asset))
        return engine::Sprite::FromTexture(texture);
    return nullptr;
}

}  // namespace kestrel
