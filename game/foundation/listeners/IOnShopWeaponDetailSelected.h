#pragma once

namespace kestrel {

// A weapon detail was picked in the paint shop.
class IOnShopWeaponDetailSelected {
public:
    virtual ~IOnShopWeaponDetailSelected() = default;
    virtual void OnShopWeaponDetailSelected(int detailIndex) = 0;
};

}  // namespace kestrel
