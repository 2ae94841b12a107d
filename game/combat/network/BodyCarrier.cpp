/*
 * Climbs from the part through its parents and returns the first body that suits the network
 * identity, or else the nearest one.
 */
#include "game/combat/network/BodyCarrier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/body/Character.h"
#include "game/combat/network/NetworkBody.h"

namespace kestrel {

CharacterBehaviour* CarrierOf(const engine::GameObject& part) {
    const NetworkBody* identity = NetworkBody::Of(part);
    CharacterBehaviour* nearest = nullptr;
    for (const engine::Transform* t = part.GetTransform(); t; t = t->Parent()) {
        const engine::GameObject* go = t->GetGameObject();
        // An object that is no longer alive is passed over, but the climb goes on above it.
        if (!go->IsAlive()) continue;
        for (CharacterBehaviour* body : go->GetComponents<CharacterBehaviour>()) {
            if (!identity) return body;
            if ((dynamic_cast<Character*>(body) != nullptr) == identity->isOwn) return body;
            // Kept as the answer for when the climb finds no body of the wanted half.
            if (!nearest) nearest = body;
        }
    }
    return nearest;
}

}  // namespace kestrel
