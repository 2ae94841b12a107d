#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/foundation/listeners/IOnRoundStart.h"
#include "game/foundation/views/RegisteredView.h"

namespace kestrel {

// A weapon lying on the ground until someone picks it up or the next round starts. Every drop is
// listed in its game, so a pick-up finds it whoever dropped it and whether or not the local
// player was alive when it fell.
class DroppedWeapon : public engine::Behaviour, public IOnRoundStart, public RegisteredView<DroppedWeapon> {
public:
    void Setup(std::string dropId, std::shared_ptr<WeaponInfo> info) {
        id = std::move(dropId);
        weaponInfo = std::move(info);
    }
    const std::string& GetId() const { return id; }
    const std::shared_ptr<WeaponInfo>& GetWeaponInfo() const { return weaponInfo; }

    void OnRoundStart() override;

    // Online, the actor whose body dropped it: the drops of a player who leaves go with them.
    int dropperActor = -1;

    // The live drop of that id, or none.
    static DroppedWeapon* Find(const std::string& dropId) {
        return RegisteredView<DroppedWeapon>::Find([&](const DroppedWeapon& drop) { return drop.id == dropId; });
    }

private:
    std::string id;
    std::shared_ptr<WeaponInfo> weaponInfo;
};

}  // namespace kestrel
