/*
 * Ties a component to its body and decides whether that body is the local player's.
 */
#include "game/combat/health/OnPlayer.h"

#include "engine/core/GameObject.h"
#include "game/combat/body/Character.h"
#include "game/combat/network/BodyCarrier.h"
#include "game/combat/network/NetworkBody.h"

namespace kestrel {

void OnPlayer::ResolveBody() {
    CharacterBehaviour* body = CarrierOf(*GetGameObject());
    player.Reset(body);
    const NetworkBody* identity = NetworkBody::Of(*GetGameObject());
    // A network identity outranks the type test. With no body the cast gives null, so isPlayer is
    // false.
    isPlayer = identity ? identity->isOwn : dynamic_cast<Character*>(body) != nullptr;
}

void OnPlayer::ResolveAll(engine::GameObject& body) {
    for (OnPlayer* part : body.GetComponentsInChildren<OnPlayer>(true)) part->ResolveBody();
}

}  // namespace kestrel
