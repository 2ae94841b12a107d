/*
 * Binds a tap to the jump of the current player's movement, looked up at each tap; a player
 * without movement is skipped.
 */
#include "game/hud/controls/buttons/JumpButton.h"

#include "game/combat/body/Character.h"
#include "game/combat/body/MovementBehaviour.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/hud/controls/buttons/ControlTap.h"

namespace kestrel {

void JumpButton::Awake() {
    BindTap(*this, &JumpButton::Jump);
}

void JumpButton::Jump() {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) return;
    if (MovementBehaviour* movement = player->GetMovement()) movement->Jump();
}

}  // namespace kestrel
