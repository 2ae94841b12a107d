#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Image;
class Sprite;
}  // namespace kestrel::engine

namespace kestrel {

class WeaponAttachmentManager;
class WeaponBehaviour;

// The HUD's picture of the local player's weapon, assembled from its body and attachment sprites.
// A weapon without a body sprite shows its record's picture.
class ImageWeapon : public engine::Behaviour {
public:
    engine::Color imageColor{1, 1, 1, 1};
    engine::Ref<engine::Image> imageWeaponBody;
    engine::Ref<engine::Image> imageWeaponGrip;
    engine::Ref<engine::Image> imageWeaponLaser;
    engine::Ref<engine::Image> imageWeaponMuzzle;
    engine::Ref<engine::Image> imageWeaponMagazine;
    engine::Ref<engine::Image> imageWeaponScope;
    engine::Ref<engine::Image> imageWeaponScopeDefault;

    void Update() override;

    // The weapon's own body sprite, else the picture of its record; none without either.
    std::shared_ptr<engine::Sprite> BodyPicture(const WeaponBehaviour& weapon);

private:
    engine::Ref<WeaponAttachmentManager> attachmentManagerBehaviour;
    // The record picture last looked up, so a held weapon costs no lookup per frame.
    std::string pictureId;
    std::shared_ptr<engine::Sprite> picture;
};

}  // namespace kestrel
