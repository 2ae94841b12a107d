/*
 * Carries combat events to the room. Hits, drops, pick-ups and sounds go out as calls to all,
 * addressed to a body or to a fixed scene object; deaths also update the players' counters. Sounds
 * need a receiver, so AttachSounds registers a SoundsIdentity under the sounds' scene id, and
 * DetachSounds or the destructor removes it. The client must outlive this object, which holds a
 * reference to it and uses it on destruction.
 */
#include "game/multiplayer/combat/RoomCombatNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/network/NetworkBody.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/multiplayer/combat/WireVector.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"

namespace kestrel {

namespace {

using rooms::CallTarget;
using rooms::ValueType;

// The scene's sound player as the room sees it: "RPC_MakeSound" plays the clip here.
class SoundsIdentity : public rooms::NetworkObject {
public:
    // The handler captures this, so the object must stay at one address while it is registered;
    // the owner keeps it on the heap.
    explicit SoundsIdentity(ShotSoundManager& manager) : sounds(&manager) {
        Calls().Add("RPC_MakeSound", {ValueType::String, ValueType::Vec3, ValueType::Float},
                    [this](const rooms::CallContext&, const rooms::Array& args) {
                        // The unpacking follows the type list given to Add above; the two must
                        // change together, along with the arguments in SendSound.
                        PlayHere(*args[0].As<std::string>(), FromWire(*args[1].As<rooms::Vec3>()), *args[2].As<float>());
                    });
    }
    bool Serves(const ShotSoundManager& manager) const { return sounds.Get() == &manager; }
    // Used both for calls from the room and for SendSound's local fallback. Does nothing once the
    // sound manager is gone.
    void PlayHere(const std::string& soundId, const engine::Vector3& position, float volume) {
        if (ShotSoundManager* player = sounds.Get()) player->RPC_MakeSound(soundId, position, volume);
    }

private:
    engine::Ref<ShotSoundManager> sounds;
};

}  // namespace

RoomCombatNetwork::RoomCombatNetwork(rooms::RoomClient& client) : client(client) { client.AddCallbackTarget(*this); }

// Undoes what the constructor and AttachSounds registered, so the client keeps no reference to a
// destroyed object.
RoomCombatNetwork::~RoomCombatNetwork() {
    client.RemoveCallbackTarget(*this);
    if (soundsIdentity) client.UnregisterSceneObject(MpConstants::soundsSceneNetId);
}

void RoomCombatNetwork::OnPlayerLeftRoom(const rooms::RoomPlayer& player) {
    // Matches on the dropper's actor, which BodyCallRoutes stores on each drop as it arrives.
    DropWeaponManager::RemoveDropsOf(player.actor);
}

// Receivers drop the call unless damage is above 0 and the shooter is the sending actor or -1, so
// callers must keep to that.
void RoomCombatNetwork::SendDamage(const NetworkBody& body, int damage, int shooterActorId, bool headshot) {
    client.RaiseCall(body.netId, "RPC_OnDamage", CallTarget::All, {damage, shooterActorId, headshot});
}

void RoomCombatNetwork::DestroyBody(const NetworkBody& body) { client.Destroy(body.netId); }

// The order is the death call, the victim's death count, the victim's dead flag, then the killer's
// kill. Players are looked up again before each write, and one who is no longer found is skipped.
void RoomCombatNetwork::ReportDeath(int killerActorId, int killedActorId, bool headshot) {
    // The rules hear of the death before the counters change, and the server gives the killer's
    // kill only to the client that reported that death.
    client.RaiseCall(MpConstants::rulesSceneNetId, "OnPlayerDeath", CallTarget::All,
                     {killerActorId, killedActorId, headshot});
    if (const rooms::RoomPlayer* victim = client.FindPlayer(killedActorId))
        Extensions::SetDeaths(client, *victim, Extensions::GetDeaths(*victim) + 1);
    if (const rooms::RoomPlayer* victim = client.FindPlayer(killedActorId)) Extensions::SetDead(client, *victim, true);
    // No kill is given for a negative killer id or for killing oneself: actor 5 killed by actor 5
    // gains a death only.
    if (killerActorId < 0 || killerActorId == killedActorId) return;
    if (const rooms::RoomPlayer* killer = client.FindPlayer(killerActorId))
        Extensions::SetKills(client, *killer, Extensions::GetKills(*killer) + 1);
}

// The body must be this client's own, or the receivers ignore the call. The sender supplies
// dropId, so all clients know the drop by the same id and a later pick-up can name it.
void RoomCombatNetwork::SendDrop(const NetworkBody& body, const std::string& dropId, const std::string& weaponId,
                                 const engine::Vector3& position) {
    client.RaiseCall(body.netId, "RPC_DropWeapon", CallTarget::All, {dropId, weaponId, ToWire(position)});
}

// Here body is the one picking up, not the one that dropped: receivers check that it belongs to
// the sender.
void RoomCombatNetwork::SendPickUp(const NetworkBody& body, const std::string& dropId) {
    client.RaiseCall(body.netId, "RPC_OnWeaponPickedUp", CallTarget::All, {dropId});
}

void RoomCombatNetwork::SendSound(const std::string& soundId, const engine::Vector3& position, float volume) {
    // A call that went out reaches this client too, so the early return keeps the clip from
    // playing twice.
    if (client.RaiseCall(MpConstants::soundsSceneNetId, "RPC_MakeSound", CallTarget::All, {soundId, ToWire(position), volume}))
        return;
    // Out of the room (the match is about to end): the shot is still heard here.
    if (soundsIdentity) static_cast<SoundsIdentity*>(soundsIdentity.get())->PlayHere(soundId, position, volume);
}

// Makes the given manager the one that plays the room's sounds, replacing an earlier one. Returns
// false if the id could not be registered.
bool RoomCombatNetwork::AttachSounds(ShotSoundManager& sounds) {
    // The old identity leaves the client before the assignment below destroys it.
    if (soundsIdentity) client.UnregisterSceneObject(MpConstants::soundsSceneNetId);
    soundsIdentity = std::make_unique<SoundsIdentity>(sounds);
    if (client.RegisterSceneObject(MpConstants::soundsSceneNetId, *soundsIdentity)) return true;
    engine::LogWarning("the sounds identity is taken; sounds stay on this client");
    // Left empty after a failure, so neither DetachSounds nor the destructor unregisters an id
    // that another object holds.
    soundsIdentity.reset();
    return false;
}

void RoomCombatNetwork::DetachSounds(ShotSoundManager& sounds) {
    auto* identity = static_cast<SoundsIdentity*>(soundsIdentity.get());
    // A manager that detaches after another has taken over must not remove its successor's
    // identity.
    if (!identity || !identity->Serves(sounds)) return;
    // Unregistered before it is freed, so no call can reach a destroyed handler.
    client.UnregisterSceneObject(MpConstants::soundsSceneNetId);
    soundsIdentity.reset();
}

}  // namespace kestrel
