#pragma once

#include <memory>

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// Weapon pictures are dark guns in a light rim, made for the light shop slots; on the HUD's dark
// cards they vanish. The HUD shows them as light silhouettes that keep a hint of the shading.
class WeaponSilhouette {
public:
    // A new picture of the same size and shape; a picture not stored as RGBA is returned as it is.
    static std::shared_ptr<engine::Sprite> Of(const std::shared_ptr<engine::Sprite>& picture);
};

}  // namespace kestrel
