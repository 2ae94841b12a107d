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
// within reach and picks the nearest one up.
class DropWeaponManager : public OnPlayer {
public:
    static constexpr float kReach = 1.5f;
    static constexpr int kIdLength = 20;
    static constexpr float kMass = 2;

    std::vector<engine::Ref<DroppedWeapon>> droppedWeapons;
    engine::Ref<DroppedWeapon> canTakeWeapon;

    void DropWeapon(const std::shared_ptr<WeaponInfo>& weaponInfo, const engine::Vector3& position);
    // Creates the dropped copy; none when the weapon id or its template is unknown.
    DroppedWeapon* RPC_DropWeapon(const std::string& dropId, const std::string& weaponId,
                                  const engine::Vector3& position);
    void AddDroppedWeapon(DroppedWeapon* droppedWeapon);
    void PickUpWeapon();
    void RPC_OnWeaponPickedUp(const std::string& dropId);

    void FixedUpdate() override;

    // The local player's own manager, or none while the player is dead.
    static DropWeaponManager* OfLocalPlayer();

private:
    bool reachShown = false;
};

}  // namespace kestrel
