/*
 * Represents another player's body on this client. Awake ties it to the owner's record and enters
 * it in the roster, Start sets up the first weapon and the starting position, and Update derives
 * the walking animation from how far the body moved. No speed is received here:
 * RemoteTransformFollower moves the root, and this class measures the result. OnDestroy takes the
 * body out of the roster again.
 */
#include "game/multiplayer/players/OtherCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/bots/Bot.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/network/NetworkBody.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/PlayerData.h"
#include "game/multiplayer/players/MatchRoom.h"
#include "game/multiplayer/players/MpPlayersManager.h"
#include "game/multiplayer/properties/Extensions.h"

namespace kestrel {

namespace {

// Null when the running roster is not the online one or is already gone, so callers check it, in
// OnDestroy as well.
MpPlayersManager* Roster() { return dynamic_cast<MpPlayersManager*>(PlayersManager::Get()); }

}  // namespace

int OtherCharacter::VelocityX() {
    // Hashed once, on the first call, and reused on each later frame.
    static const int id = engine::Animator::StringToHash("VelocityX");
    return id;
}

int OtherCharacter::VelocityZ() {
    static const int id = engine::Animator::StringToHash("VelocityZ");
    return id;
}

void OtherCharacter::Awake() {
    thisTransform.Reset(GetTransform());
    networkIdentity.Reset(NetworkBody::Of(*GetGameObject()));
    // Only fills what the template left unset, so the references wired in BuildBody win.
    if (!healthManager) healthManager.Reset(GetComponent<HealthManager>());
    if (!animator) animator.Reset(GetComponent<engine::Animator>());
    MpPlayersManager* roster = Roster();
    if (!roster || !networkIdentity) return;
    // The record comes before the announcement, so that whoever handles the spawn can read the
    // team and nickname; it is null if the owner is no longer in the room.
    playerData = roster->CreatePlayerData(networkIdentity->ownerActor);
    roster->OnCharacterSpawned(this);
}

void OtherCharacter::Start() {
    MpPlayersManager::RefreshPlayersHud();
    rooms::RoomClient* client = MatchRoomClient();
    const rooms::RoomPlayer* owner = client && networkIdentity ? client->FindPlayer(networkIdentity->ownerActor) : nullptr;
    // A new body means that its owner is alive again, so the dead property is cleared.
    if (owner) Extensions::SetDead(*client, *owner, false);
    // Without this the first Update would measure the way from the default position and show a
    // burst of speed.
    lastPos = GetTransform()->Position();
    // Until the owner says which weapon is drawn, the first of the hands shows.
    if (InventoryBehaviour* inv = inventory.Get(); inv && !inv->GetEquipped()) inv->Init(0);
}

void OtherCharacter::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = GetTransform();
    const engine::Vector3 position = self->Position();
    // Guards the division below. lastPos is left alone, so movement made while time stands still
    // counts in the next running frame.
    if (dt <= 0) return;
    const engine::Vector3 velocity = (position - lastPos) / dt;
    lastPos = position;
    if (engine::Animator* a = animator.Get()) {
        // The dot products turn world velocity into sideways and forward speed. Moving 0.1
        // straight ahead in 0.02 seconds aims for 5 on VelocityZ and 0 on VelocityX, whichever way
        // the body faces; damping smooths the approach.
        a->SetFloat(VelocityX(), glm::dot(velocity, self->Right()), kVelocityDampTime, dt);
        a->SetFloat(VelocityZ(), glm::dot(velocity, self->Forward()), kVelocityDampTime, dt);
    }
}

void OtherCharacter::OnDestroy() {
    if (MpPlayersManager* roster = Roster()) roster->OnCharacterDestroy(this);
}

void OtherCharacter::PlayAimPose() {
    engine::Animator* a = animator.Get();
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    if (!a || !weapon) return;
    // The state is found by the name of the weapon's own controller, so the weapon has to be
    // equipped first; without a controller the current pose stays.
    if (auto controller = weapon->GetAnimatorController()) a->Play(Bot::AimPoseState(controller->name));
}

}  // namespace kestrel
