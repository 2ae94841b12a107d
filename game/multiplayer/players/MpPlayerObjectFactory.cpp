/*
 * Turns the room's requests for a player body into scene objects and keeps the two lifetimes
 * together. Make builds the template under an inactive holder and wraps it in a MpBodyObject. The
 * room then calls OnNetworkCreated, which writes the identity, drops the half that does not fit,
 * adds the call handlers and only then moves the body out of the holder. Awake must have found a
 * room client before Make can deliver anything.
 */
#include "game/multiplayer/players/MpPlayerObjectFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/network/NetworkBody.h"
#include "game/multiplayer/combat/BodyCallRoutes.h"
#include "game/multiplayer/players/MatchRoom.h"
#include "game/multiplayer/players/MpDataSenderListener.h"
#include "game/multiplayer/players/MpPlayerObjectManager.h"
#include "game/multiplayer/players/MpPlayersManager.h"

namespace kestrel {

using namespace engine;

namespace {

// A body of the room. It is made under a sleeping holder, so that no hook of the body runs before
// the room has told it whose it is; it wakes as a root of the scene once it knows.
class MpBodyObject : public rooms::NetworkObject {
public:
    explicit MpBodyObject(GameObject& body) : body(&body) {}

    void OnNetworkCreated() override {
        GameObject* go = body.Get();
        if (!go) return;
        const rooms::NetworkIdentity& identity = Identity();
        auto* network = go->GetComponent<NetworkBody>();
        if (!network) network = go->AddComponent<NetworkBody>();
        network->netId = identity.netId;
        network->ownerActor = identity.owner;
        network->isOwn = identity.isOwn;
        // Needs the NetworkBody filled in above, which KeepHalf looks up and stores; GetCharacter
        // answers null until this has run.
        if (auto* objects = go->GetComponent<MpPlayerObjectManager>()) objects->KeepHalf(identity.isOwn);
        BodyCallRoutes::Register(Calls(), *go);
        MpDataSenderListener::Register(Calls(), *go);
        // Leaving the inactive holder wakes the body, so this stays last: its Awake hooks already
        // read the owner, and calls already have their handlers.
        go->GetTransform()->SetParent(nullptr, true);
    }

    void OnNetworkDestroyed() override {
        GameObject* go = body.Get();
        if (!go) return;
        // The weapons have to be racked before Destroy, or they would go down with the body that
        // holds them.
        if (!Identity().isOwn) MpPlayerObjectManager::RackUnusedWeapons(*go);
        Destroy(go);
    }

    GameObject* Body() const { return body.Get(); }

private:
    Ref<GameObject> body;
};

}  // namespace

void MpPlayerObjectFactory::Awake() {
    installedOn = MatchRoomClient();
    if (!installedOn) {
        LogWarning("MpPlayerObjectFactory: no room connection, no bodies of the room");
        return;
    }
    installedOn->SetObjectFactory(this);
    unborn.Reset(GameObject::Create("UnbornBodies", GetTransform()));
    unborn->SetActive(false);
}

void MpPlayerObjectFactory::OnDestroy() {
    // The connection may have gone first (the end of the game).
    if (installedOn && MatchRoomClient() == installedOn) installedOn->SetObjectFactory(nullptr);
    installedOn = nullptr;
}

std::unique_ptr<rooms::NetworkObject> MpPlayerObjectFactory::Make(const std::string& templateName, rooms::Vec3 position,
                                                                  rooms::Quat rotation) {
    // Without a room client Awake makes no holder, and a body made without one would wake before
    // it had an identity.
    if (templateName != MpPlayersManager::kBodyTemplate || !unborn) return nullptr;
    // The engine's quaternion takes w first, while the room's is built x, y, z, w in
    // SpawnCharacter; passing the parts in the wrong order would turn the body wrongly.
    GameObject* body = Instantiate(templateName, Vector3(position.x, position.y, position.z),
                                   Quaternion(rotation.w, rotation.x, rotation.y, rotation.z), unborn->GetTransform());
    if (!body) return nullptr;
    return std::make_unique<MpBodyObject>(*body);
}

GameObject* MpPlayerObjectFactory::BodyOf(rooms::NetworkObject* object) {
    // The cast also yields null for a null object, so the result of a failed Instantiate can be
    // passed straight in.
    auto* made = dynamic_cast<MpBodyObject*>(object);
    return made ? made->Body() : nullptr;
}

}  // namespace kestrel
