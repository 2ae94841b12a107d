/*
 * Rebuilds the weapon picture each frame by pulling state from the local player: body, equipped
 * weapon, attachment manager, then the single parts. A null at one step passes down to the next,
 * so having no weapon hides all the images. The body picture goes through a one-entry cache
 * because making a silhouette converts a whole texture; the attachment sprites are used as they
 * come.
 */
#include "game/hud/scope/ImageWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/draw/Image.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/Magazine.h"
#include "game/combat/weapons/Scope.h"
#include "game/combat/weapons/WeaponAttachmentManager.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/effects/Muzzle.h"
#include "game/hud/scope/WeaponSilhouette.h"

namespace kestrel {

using namespace engine;

namespace {

// Shows `sprite` on `image`, or hides the image when the part or its picture is missing: an image
// without a sprite would draw a white block over the weapon.
void Show(Image* image, const std::shared_ptr<Sprite>& sprite, bool present) {
    if (!image) return;
    // A part can exist without a sprite, so both conditions must hold before the image is switched
    // on.
    const bool shown = present && sprite;
    if (image->GetGameObject()->ActiveSelf() != shown) image->GetGameObject()->SetActive(shown);
    if (shown && image->GetSprite() != sprite) image->SetSprite(sprite);
}

}  // namespace

// The cache is keyed by the weapon object, and an empty result is kept too. A sprite that the same
// weapon gains later is therefore not picked up until another weapon has been held.
std::shared_ptr<Sprite> ImageWeapon::BodyPicture(WeaponBehaviour& weapon) {
    if (pictureOf.Get() == &weapon) return picture;
    pictureOf.Reset(&weapon);
    std::shared_ptr<Sprite> source = weapon.GetSpriteBody();
    const WeaponInfo* info = weapon.weaponInfo.get();
    // The condition groups as (source || !info). With neither a sprite nor a record, Of receives
    // null and hands null back, so the record is dereferenced only when it exists.
    picture = source || !info ? WeaponSilhouette::Of(source) : WeaponSilhouette::OfRecord(*info);
    return picture;
}

void ImageWeapon::Update() {
    // The tint is reapplied each frame, so a change of imageColor takes effect at the next update.
    for (auto* ref : {&imageWeaponBody, &imageWeaponGrip, &imageWeaponLaser, &imageWeaponMuzzle,
                      &imageWeaponMagazine, &imageWeaponScope, &imageWeaponScopeDefault})
        if (Image* image = ref->Get()) image->SetColor(imageColor);

    Character* character = PlayerHolder::Get().player.Get();
    WeaponBehaviour* weapon = character ? character->GetEquippedWeapon() : nullptr;
    attachmentManagerBehaviour.Reset(weapon ? weapon->GetAttachmentManager() : nullptr);
    Show(imageWeaponBody.Get(), weapon ? BodyPicture(*weapon) : nullptr, weapon != nullptr);

    WeaponAttachmentManager* manager = attachmentManagerBehaviour.Get();
    Scope* scope = manager ? manager->GetEquippedScope() : nullptr;
    Scope* scopeDefault = manager ? manager->GetEquippedScopeDefault() : nullptr;
    Magazine* magazine = manager ? manager->GetEquippedMagazine() : nullptr;
    Muzzle* muzzle = manager ? manager->GetEquippedMuzzle() : nullptr;
    Show(imageWeaponScopeDefault.Get(), scopeDefault ? scopeDefault->GetSprite() : nullptr,
         scopeDefault != nullptr);
    // When the equipped scope is the default one, the image above already draws it, and this one
    // stays hidden so the same scope is not drawn twice.
    Show(imageWeaponScope.Get(), scope ? scope->GetSprite() : nullptr, scope && scope != scopeDefault);
    Show(imageWeaponMagazine.Get(), magazine ? magazine->GetSprite() : nullptr, magazine != nullptr);
    Show(imageWeaponMuzzle.Get(), muzzle ? muzzle->GetSprite() : nullptr, muzzle != nullptr);
    // Our weapons carry no lasers or grips.
    Show(imageWeaponLaser.Get(), nullptr, false);
    Show(imageWeaponGrip.Get(), nullptr, false);
}

}  // namespace kestrel
