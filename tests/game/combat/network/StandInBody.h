#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/combat/body/PassiveCharacterBehaviour.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/health/OnPlayer.h"
#include "game/combat/network/NetworkBody.h"
#include "game/foundation/PlayerData.h"

namespace kestrel::test {

// A body of combat's own parts only: a record, health, drops and, when networked, an identity.
class StandInBody : public PassiveCharacterBehaviour {
public:
    NetworkBody* identity = nullptr;
    HealthManager* health = nullptr;
    DropWeaponManager* drops = nullptr;

    static StandInBody* Create(int actorId, Team team, bool networked) {
        auto* go = engine::GameObject::Create("body " + std::to_string(actorId));
        NetworkBody* identity = networked ? go->AddComponent<NetworkBody>() : nullptr;
        auto* body = go->AddComponent<StandInBody>();
        body->identity = identity;
        body->playerData = std::make_shared<PlayerData>("player" + std::to_string(actorId), team, actorId);
        body->health = go->AddComponent<HealthManager>();
        body->healthManager.Reset(body->health);
        body->drops = go->AddComponent<DropWeaponManager>();
        return body;
    }

    // The identity arrives after the body is made, as the room's objects get theirs.
    void SetIdentity(int netId, int owner, bool own) {
        identity->netId = netId;
        identity->ownerActor = owner;
        identity->isOwn = own;
        OnPlayer::ResolveAll(*GetGameObject());
    }
};

}  // namespace kestrel::test
