/*
 * Shows the weapon in reach and picks it up on a tap. Later changes of reach arrive through
 * ShowWeaponInReach, while Start asks for the current one itself; the pick-up goes through the
 * player's own DropWeaponManager.
 */
#include "game/hud/controls/buttons/PickUpWeaponButton.h"

#include <string>

#include "content/gen/icons/IconNames.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Sprite.h"
#include "game/catalogue/PictureLoader.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/drops/DroppedWeapon.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlOpacity.h"
#include "game/hud/controls/GunGameRemoval.h"
#include "game/hud/controls/buttons/ControlTap.h"

namespace kestrel {

void PickUpWeaponButton::Awake() {
    canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    BindTap(*this, &PickUpWeaponButton::PickUp);
}

void PickUpWeaponButton::Start() {
    // A removed button has nothing to show, so the query below is skipped.
    if (GunGameRemoval::RemoveInGunGame(*this)) return;
    // The reach is announced only when it changes, so a drop already in reach is asked for here.
    const DropWeaponManager* drops = DropWeaponManager::OfLocalPlayer();
    const DroppedWeapon* inReach = drops ? drops->canTakeWeapon.Get() : nullptr;
    ShowWeaponInReach(inReach ? inReach->GetWeaponInfo() : nullptr);
}

void PickUpWeaponButton::PickUp() {
    Character* player = PlayerHolder::Get().player.Get();
    // The test for firing also decides whether the player is free to pick up; a refusal is silent.
    if (!player || !player->CanPlayAnimationFire()) return;
    if (DropWeaponManager* drops = player->GetComponent<DropWeaponManager>()) drops->PickUpWeapon();
}

void PickUpWeaponButton::SetWeaponSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = weaponImage.Get()) image->SetSprite(std::move(sprite));
}

// A null weapon hides the button and leaves the old picture in place, which the next weapon
// replaces before the button is shown again.
void PickUpWeaponButton::ShowWeaponInReach(const std::shared_ptr<WeaponInfo>& weapon) {
    if (weapon)
        SetWeaponSprite(PictureLoader::Load(std::string(content::icons::kWeaponsFolder) + weapon->id));
    if (engine::CanvasGroup* group = canvasGroup.Get())
        ControlOpacity::SetVisibleAndClickable(*this, group, weapon != nullptr);
}

// Both are needed: a button with alpha above 0 that lets touches through does not count as shown.
bool PickUpWeaponButton::IsShown() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->Alpha() > 0 && group->BlocksRaycasts();
}

}  // namespace kestrel
