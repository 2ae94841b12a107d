/*
 * Binds a tap to a melee attack and takes the button out of gun game at start. The player is
 * looked up at each tap and must be able to play the animation.
 */
#include "game/hud/controls/buttons/KnifeButton.h"

#include "engine/core/Log.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/hud/controls/buttons/ControlTap.h"
#include "game/hud/controls/GunGameRemoval.h"

namespace kestrel {

void KnifeButton::Awake() {
    BindTap(*this, &KnifeButton::Hit);
}

void KnifeButton::Start() {
    GunGameRemoval::RemoveInGunGame(*this);
}

void KnifeButton::Hit() {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) {
        engine::Log("Cannot do knife hit - player is null");
        return;
    }
    if (player->CanPlayAnimationMelee()) player->PlayMelee();
}

}  // namespace kestrel
