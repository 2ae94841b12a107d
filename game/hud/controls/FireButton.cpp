/*
 * Turns touches on a fire control into the local player's firing state: a press marks fire as held
 * and may shoot at once, a release clears the mark, and drags go on to the look joystick so the
 * view can turn while firing.
 */
#include "game/hud/controls/FireButton.h"

#include "engine/core/Time.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/hud/controls/LookJoystick.h"

namespace kestrel {

void FireButton::OnPointerDown(engine::PointerEventData&) {
    Character* player = PlayerHolder::player.Get();
    if (!player) return;
    player->holdingButtonFire = true;
    player->shotsFired = 0;
    // The held mark is already set, so it stays even when this press cannot shoot.
    if (!player->CanPlayAnimationFire()) return;
    WeaponBehaviour* weapon = player->GetEquippedWeapon();
    if (!weapon) return;
    if (!weapon->HasAmmunition()) {
        player->FireEmpty();
    } else if (weapon->IsAutomatic()) {
        player->shotsFired = 0;
    } else if (engine::Time::time() - player->GetLastShotTime() > 60.f / weapon->GetRateOfFire()) {
        // A rate of 600 asks for more than 60 / 600 = 0.1 seconds since the last shot.
        player->Fire();
    }
}

void FireButton::OnPointerUp(engine::PointerEventData&) {
    Character* player = PlayerHolder::player.Get();
    if (!player) return;
    player->holdingButtonFire = false;
    player->shotsFired = 0;
}

void FireButton::OnDrag(engine::PointerEventData& eventData) {
    if (LookJoystick* look = LookJoystick::get()) look->OnDrag(eventData);
}

}  // namespace kestrel
