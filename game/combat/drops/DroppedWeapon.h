#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/foundation/listeners/IOnRoundStart.h"

namespace kestrel {

// A weapon lying on the ground until someone picks it up or the next round starts.
class DroppedWeapon : public engine::Behaviour, public IOnRoundStart {
public:
    void Setup(std::string dropId, std::shared_ptr<WeaponInfo> info) {
        id = std::move(dropId);
        weaponInfo = std::move(info);
    }
    const std::string& GetId() const { return id; }
    const std::shared_ptr<WeaponInfo>& GetWeaponInfo() const { return weaponInfo; }

    void OnRoundStart() override;

private:
    std::string id;
    std::shared_ptr<WeaponInfo> weaponInfo;
};

}  // namespace kestrel
