/*
 * Binds a tap to the weapon inspection. The player is looked up at each tap, so a respawned one is
 * found, and a refused animation does nothing.
 */
#include "game/hud/controls/buttons/InspectWeaponButton.h"

#include "engine/core/Log.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/hud/controls/buttons/ControlTap.h"

namespace kestrel {

void InspectWeaponButton::Awake() {
    BindTap(*this, &InspectWeaponButton::Inspect);
}

void InspectWeaponButton::Inspect() {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) {
        engine::Log("Cannot inspect weapon - player is null");
        return;
    }
    if (player->CanPlayAnimationInspect()) player->Inspect();
}

}  // namespace kestrel
