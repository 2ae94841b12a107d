#pragma once

#include <memory>

#include "game/combat/network/CombatNetwork.h"
#include "rooms/client/NetworkObject.h"
#include "rooms/client/RoomClient.h"

namespace kestrel {

// Combat's calls and death bookkeeping over a room client: the calls of the wire contract on the
// bodies' identities, the rules' and the sounds' scene identities, and the players' counters
// through Extensions. Outside a room nothing is sent.
class RoomCombatNetwork : public CombatNetwork, public rooms::RoomCallbacks {
public:
    explicit RoomCombatNetwork(rooms::RoomClient& client);
    ~RoomCombatNetwork() override;

    void SendDamage(const NetworkBody& body, int damage, int shooterActorId, bool headshot) override;
    void DestroyBody(const NetworkBody& body) override;
    void ReportDeath(int killerActorId, int killedActorId, bool headshot) override;
    void SendDrop(const NetworkBody& body, const std::string& dropId, const std::string& weaponId,
                  const engine::Vector3& position) override;
    void SendPickUp(const NetworkBody& body, const std::string& dropId) override;
    void SendSound(const std::string& soundId, const engine::Vector3& position, float volume) override;
    bool AttachSounds(ShotSoundManager& sounds) override;
    void DetachSounds(ShotSoundManager& sounds) override;

    // A player who leaves takes the weapons their bodies dropped.
    void OnPlayerLeftRoom(const rooms::RoomPlayer& player) override;

private:
    rooms::RoomClient& client;
    // The sounds' scene identity while a sound player is attached.
    std::unique_ptr<rooms::NetworkObject> soundsIdentity;
};

}  // namespace kestrel
