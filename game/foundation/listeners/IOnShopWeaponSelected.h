#pragma once

#include <memory>

namespace kestrel {

class WeaponInfo;

// A weapon was picked in the paint shop's list.
class IOnShopWeaponSelected {
public:
    virtual ~IOnShopWeaponSelected() = default;
    virtual void OnShopWeaponSelected(const std::shared_ptr<WeaponInfo>& info) = 0;
};

}  // namespace kestrel
