#include "game/combat/health/OnPlayer.h"

#include "engine/core/GameObject.h"
#include "game/combat/body/Character.h"

namespace kestrel {

void OnPlayer::Awake() {
    // Offline the local player's body is the one Character; every other body is a bot's.
    auto* body = GetGameObject()->GetComponentInParent<CharacterBehaviour>(true);
    player.Reset(body);
    isPlayer = dynamic_cast<Character*>(body) != nullptr;
}

}  // namespace kestrel
