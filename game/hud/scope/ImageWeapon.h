#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Image;
}

namespace kestrel {

class WeaponAttachmentManager;

// The HUD's picture of the local player's weapon, assembled from its body and attachment sprites.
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

private:
    engine::Ref<WeaponAttachmentManager> attachmentManagerBehaviour;
};

}  // namespace kestrel
