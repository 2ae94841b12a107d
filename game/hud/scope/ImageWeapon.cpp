#include "game/hud/scope/ImageWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/draw/Image.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/Magazine.h"
#include "game/combat/weapons/Scope.h"
#include "game/combat/weapons/WeaponAttachmentManager.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/effects/Muzzle.h"

namespace kestrel {

using namespace engine;

namespace {

// Shows `sprite` on `image`, or hides the image when there is none.
void Show(Image* image, const std::shared_ptr<Sprite>& sprite, bool present) {
    if (!image) return;
    image->GetGameObject()->SetActive(present);
    if (present) image->SetSprite(sprite);
}

}  // namespace

void ImageWeapon::Update() {
    for (auto* ref : {&imageWeaponBody, &imageWeaponGrip, &imageWeaponLaser, &imageWeaponMuzzle,
                      &imageWeaponMagazine, &imageWeaponScope, &imageWeaponScopeDefault})
        if (Image* image = ref->Get()) image->SetColor(imageColor);

    Character* character = PlayerHolder::Get().player.Get();
    WeaponBehaviour* weapon = character ? character->GetEquippedWeapon() : nullptr;
    if (!weapon) return;
    attachmentManagerBehaviour.Reset(weapon->GetAttachmentManager());
    if (Image* body = imageWeaponBody.Get()) body->SetSprite(weapon->GetSpriteBody());

    WeaponAttachmentManager* manager = attachmentManagerBehaviour.Get();
    Scope* scope = manager ? manager->GetEquippedScope() : nullptr;
    Scope* scopeDefault = manager ? manager->GetEquippedScopeDefault() : nullptr;
    Magazine* magazine = manager ? manager->GetEquippedMagazine() : nullptr;
    Muzzle* muzzle = manager ? manager->GetEquippedMuzzle() : nullptr;
    Show(imageWeaponScopeDefault.Get(), scopeDefault ? scopeDefault->GetSprite() : nullptr,
         scopeDefault != nullptr);
    Show(imageWeaponScope.Get(), scope ? scope->GetSprite() : nullptr, scope && scope != scopeDefault);
    Show(imageWeaponMagazine.Get(), magazine ? magazine->GetSprite() : nullptr, magazine != nullptr);
    Show(imageWeaponMuzzle.Get(), muzzle ? muzzle->GetSprite() : nullptr, muzzle != nullptr);
    // Our weapons carry no lasers or grips.
    Show(imageWeaponLaser.Get(), nullptr, false);
    Show(imageWeaponGrip.Get(), nullptr, false);
}

}  // namespace kestrel
