/*
 * Carries the weapon in a player's hands and its paint from the owner's client to the copies of
 * that body, as one JSON call on the body's net id. On our own body Awake installs the listener as
 * the game's sender, and SendPaintedWeapon raises the call to the others. On a copy, the handler
 * that Register adds checks who sent the call and passes its arguments on to be equipped and
 * painted.
 */
#include "game/multiplayer/players/MpDataSenderListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Json.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/network/NetworkBody.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/Weapon.h"
#include "game/multiplayer/players/MatchRoom.h"

namespace kestrel {

namespace {

// The position in the hands of the weapon with that online index, or -1.
int HandsIndexOf(const Inventory& hands, std::int32_t mpWeaponIndex) {
    for (int i = 0; i < hands.GetWeaponsCount(); ++i) {
        const WeaponBehaviour* weapon = hands.weapons[i].Get();
        if (weapon && weapon->weaponInfo && weapon->weaponInfo->mpWeaponIndex == mpWeaponIndex) return i;
    }
    return -1;
}

}  // namespace

void MpDataSenderListener::Register(rooms::CallHandlers& calls, engine::GameObject& body) {
    // The handler keeps a Ref and looks the body up on each call, so a call that finds no body is
    // dropped.
    engine::Ref<engine::GameObject> target(&body);
    calls.Add(kMethod, {rooms::ValueType::Int32, rooms::ValueType::String},
              [target](const rooms::CallContext& context, const rooms::Array& args) {
                  engine::GameObject* go = target.Get();
                  auto* listener = go ? go->GetComponent<MpDataSenderListener>() : nullptr;
                  const NetworkBody* identity = go ? NetworkBody::Of(*go) : nullptr;
                  // Only the body's owner speaks for its hands.
                  if (!listener || !identity || identity->isOwn || context.sender != identity->ownerActor) return;
                  // Both dereferences rely on the argument types listed in calls.Add above; change
                  // the two together.
                  listener->OnSharedWeaponInfoWithSpraysReceived(*args[0].As<std::int32_t>(), *args[1].As<std::string>());
              });
}

void MpDataSenderListener::Awake() {
    OnPlayer::Awake();
    if (isPlayer) PaintedWeaponSender::Install(this);
}

void MpDataSenderListener::OnDestroy() {
    // Cleared only while this listener is the installed one, so that a newer body's sender is not
    // taken off by an older one going away.
    if (PaintedWeaponSender::Installed() == this) PaintedWeaponSender::Install(nullptr);
}

void MpDataSenderListener::SendPaintedWeapon(const SharedWeaponInfoWithSprays& weapon) {
    rooms::RoomClient* client = MatchRoomClient();
    const NetworkBody* identity = NetworkBody::Of(*GetGameObject());
    // A copy must not send: the receivers drop a call whose sender does not own the body.
    if (!client || !identity || !identity->isOwn) return;
    // The argument order, actor and then JSON, has to match the type list in Register.
    client->RaiseCall(identity->netId, kMethod, rooms::CallTarget::Others,
                      {rooms::Value(client->LocalActor()), rooms::Value(engine::ToJson(weapon))});
}

void MpDataSenderListener::OnSharedWeaponInfoWithSpraysReceived(std::int32_t actorId, const std::string& json) {
    auto shared = engine::FromJson<SharedWeaponInfoWithSprays>(json);
    CharacterBehaviour* body = GetPlayer();
    auto* hands = body ? dynamic_cast<Inventory*>(body->GetInventory()) : nullptr;
    if (!shared || !hands) {
        engine::LogWarning("painted weapon of actor " + std::to_string(actorId) + " does not read; ignored");
        return;
    }
    // Hands without weapons give the search below nothing to find, so they are set up first;
    // Init(index) then draws the right one.
    if (hands->weapons.empty()) hands->Init(0);
    // The online index is not a position in the hands. If positions 0, 1 and 2 hold online indexes
    // 4, 7 and 9, a received 7 gives position 1 and a received 5 gives -1.
    const int index = HandsIndexOf(*hands, shared->weaponIndex);
    if (index < 0) {
        engine::LogWarning("painted weapon of actor " + std::to_string(actorId) + ": no weapon " +
                           std::to_string(shared->weaponIndex) + "; ignored");
        return;
    }
    hands->Init(index);
    // Paint goes to the equipped weapon, so this has to follow Init(index); entry i of the data
    // paints detail i.
    if (auto* weapon = dynamic_cast<Weapon*>(hands->GetEquipped()))
        for (int i = 0; i < static_cast<int>(shared->data.size()); ++i) weapon->ApplySprayForDetail(i, shared->data[i]);
    // Last, because the pose is chosen from the weapon that is now equipped.
    body->PlayAimPose();
}

}  // namespace kestrel
