/*
 * Binds a tap to the reload animation. The player is looked up at each tap, and the reload starts
 * only if the player can play it now.
 */
#include "game/hud/controls/buttons/ReloadButton.h"

#include "engine/core/Log.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/hud/controls/buttons/ControlTap.h"

namespace kestrel {

void ReloadButton::Awake() {
    BindTap(*this, &ReloadButton::Reload);
}

void ReloadButton::Reload() {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) {
        engine::Log("Cannot do reload - player is null");
        return;
    }
    if (player->CanPlayAnimationReload()) player->PlayReloadAnimation();
}

}  // namespace kestrel
