/*
 * Finds the body once, in Awake, so a later change of parent goes unnoticed.
 */
#include "game/combat/body/OnPlayer.h"

#include "engine/core/GameObject.h"
#include "game/combat/body/CharacterBehaviour.h"

namespace kestrel {

void OnPlayer::Awake() { player.Reset(GetGameObject()->GetComponentInParent<CharacterBehaviour>(true)); }

}  // namespace kestrel
