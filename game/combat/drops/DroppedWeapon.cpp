/*
 * Destroys the whole game object, not just this component, each round.
 */
#include "game/combat/drops/DroppedWeapon.h"

#include "engine/core/Engine.h"

namespace kestrel {

void DroppedWeapon::OnRoundStart() { engine::Destroy(GetGameObject()); }

}  // namespace kestrel
