/*
 * Turns a press into a held trigger on the local player, and passes drags to the look area so
 * aiming continues while firing.
 */
#include "game/hud/controls/buttons/FireButton.h"

#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/hud/controls/LookJoystick.h"

namespace kestrel {

void FireButton::OnPointerDown(engine::PointerEventData&) {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) return;
    player->holdingButtonFire = true;
    // The count is cleared before PressFire, so the press starts from zero shots.
    player->shotsFired = 0;
    player->PressFire();
}

void FireButton::OnPointerUp(engine::PointerEventData&) {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) return;
    player->holdingButtonFire = false;
    player->shotsFired = 0;
}

void FireButton::OnDrag(engine::PointerEventData& eventData) {
    if (LookJoystick* look = LookJoystick::get()) look->OnDrag(eventData);
}

}  // namespace kestrel
