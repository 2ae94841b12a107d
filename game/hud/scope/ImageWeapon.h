#pragma once

#include <memory>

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
// A weapon without a body sprite shows its record's picture; either is drawn as a light silhouette.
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

    // The silhouette of the weapon's own body sprite, else of its record's picture; none without
    // either. The same sprite while the same weapon is held.
    std::shared_ptr<engine::Sprite> BodyPicture(WeaponBehaviour& weapon);

private:
    engine::Ref<WeaponAttachmentManager> attachmentManagerBehaviour;
    // The weapon whose picture was made last, so a held weapon costs nothing per frame.
    engine::Ref<WeaponBehaviour> pictureOf;
    std::shared_ptr<engine::Sprite> picture;
};

}  // namespace kestrel
