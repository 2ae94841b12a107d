#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/health/OnPlayer.h"

namespace kestrel {

class DroppedWeapon;

// On every body: drops weapons on the ground; on the local player's body also tracks the drops
// within reach and picks the nearest one up. Online a drop and a pick-up are sent to every
// client, this one included, which make and remove the drop in their scenes.
class DropWeaponManager : public OnPlayer {
public:
    static constexpr float kReach = 1.5f;
    static constexpr int kIdLength = 20;
    static constexpr float kMass = 2;

    std::vector<engine::Ref<DroppedWeapon>> droppedWeapons;
    engine::Ref<DroppedWeapon> canTakeWeapon;

    void DropWeapon(const std::shared_ptr<WeaponInfo>& weaponInfo, const engine::Vector3& position);
    // Creates the dropped copy in the scene, whichever body it came from; none when the weapon id
    // or its template is unknown, or a drop of that id already lies there.
    static DroppedWeapon* RPC_DropWeapon(const std::string& dropId, const std::string& weaponId,
                                         const engine::Vector3& position);
    void AddDroppedWeapon(DroppedWeapon* droppedWeapon);
    void PickUpWeapon();
    // Removes the drop of that id from the scene and from the local player's reach; an unknown id
    // does nothing.
    static void RPC_OnWeaponPickedUp(const std::string& dropId);
    // Removes every drop of that dropper (a player who left the room).
    static void RemoveDropsOf(int dropperActor);

    void FixedUpdate() override;

    // The local player's own manager, or none while the player is dead.
    static DropWeaponManager* OfLocalPlayer();

private:
    bool reachShown = false;
};

}  // namespace kestrel
