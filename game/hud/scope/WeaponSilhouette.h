#pragma once

#include <memory>

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

class WeaponInfo;

// Weapon pictures are dark guns in a light rim, made for the light shop slots; on the HUD's dark
// cards they vanish. The HUD shows them as light silhouettes that keep a hint of the shading.
class WeaponSilhouette {
public:
    // A new picture of the same size and shape; a picture not stored as RGBA is returned as it is.
    static std::shared_ptr<engine::Sprite> Of(const std::shared_ptr<engine::Sprite>& picture);
    // The silhouette of a weapon record's picture, or of its generated picture when the record
    // carries none (records get theirs only when a weapon of theirs is built); none without either.
    static std::shared_ptr<engine::Sprite> OfRecord(const WeaponInfo& info);
};

}  // namespace kestrel
