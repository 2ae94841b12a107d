/*
 * Polls the local player's grenade count to show or hide itself, and turns a tap into a throw if
 * the player's state allows it.
 */
#include "game/hud/controls/buttons/GrenadeButton.h"

#include "engine/core/Log.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlOpacity.h"
#include "game/hud/controls/buttons/ControlTap.h"
#include "game/hud/controls/GunGameRemoval.h"

namespace kestrel {

void GrenadeButton::Awake() {
    UiPanel::Awake();
    BindTap(*this, &GrenadeButton::ThrowGrenade);
}

void GrenadeButton::Start() {
    GunGameRemoval::RemoveInGunGame(*this);
}

void GrenadeButton::FixedUpdate() {
    const Character* player = PlayerHolder::Get().player.Get();
    // With no player the button keeps its last look.
    if (!player || !canvasGroup) return;
    // Throwing the last grenade takes the count from 1 to 0, which hides the button on the next
    // step.
    ControlOpacity::SetVisibleAndClickable(*this, canvasGroup.Get(), player->GetGrenadesCurrent() > 0);
}

void GrenadeButton::ThrowGrenade() {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) {
        engine::Log("Cannot throw grenade - player is null");
        return;
    }
    if (player->CanPlayAnimationGrenadeThrow()) player->PlayGrenadeThrow();
}

}  // namespace kestrel
