#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/foundation/GameContext.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

class NetworkBody;
class ShotSoundManager;

// What combat hands to the other clients of an online match instead of applying it at once:
// damage goes to the body's owner, the owner's death to everyone, drops, pick-ups and sounds to
// every client. The multiplayer layer installs the room's; offline there is none and combat
// applies everything here, as it always has.
class CombatNetwork {
public:
    virtual ~CombatNetwork() = default;

    // "RPC_OnDamage" on the body, to every client; only the owner applies it.
    virtual void SendDamage(const NetworkBody& body, int damage, int shooterActorId, bool headshot) = 0;
    // The own body, gone on every client.
    virtual void DestroyBody(const NetworkBody& body) = 0;
    // "OnPlayerDeath" to the rules of every client, then the victim's deaths + 1 and dead flag,
    // then the killer's kills + 1 (a player other than the victim).
    virtual void ReportDeath(int killerActorId, int killedActorId, bool headshot) = 0;
    // "RPC_DropWeapon" and "RPC_OnWeaponPickedUp" on the body, to every client.
    virtual void SendDrop(const NetworkBody& body, const std::string& dropId, const std::string& weaponId,
                          const engine::Vector3& position) = 0;
    virtual void SendPickUp(const NetworkBody& body, const std::string& dropId) = 0;
    // "RPC_MakeSound" on the sounds' scene identity, to every client.
    virtual void SendSound(const std::string& soundId, const engine::Vector3& position, float volume) = 0;
    // The scene's sound player answers the room's sound calls from its creation to its end;
    // false when the room cannot reach it, and its sounds stay on this client.
    virtual bool AttachSounds(ShotSoundManager& sounds) = 0;
    virtual void DetachSounds(ShotSoundManager& sounds) = 0;

    static void Install(CombatNetwork* network) { Slot().installed = network; }
    static CombatNetwork* Installed() { return Slot().installed; }
    // The installed one while the match is online, else none.
    static CombatNetwork* Online();

private:
    struct Holder {
        CombatNetwork* installed = nullptr;
    };
    static Holder& Slot() { return GameContext::Get().Part<Holder>(); }
};

// A body part's way online: the network and the body's identity, both set only for a networked
// body in an online match.
struct OnlineBody {
    CombatNetwork* network = nullptr;
    const NetworkBody* identity = nullptr;

    explicit operator bool() const { return network && identity; }
    static OnlineBody Of(const engine::GameObject& part);
};

}  // namespace kestrel
