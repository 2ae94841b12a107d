#pragma once

namespace kestrel {

// The spray was applied in the paint shop.
class IOnShopSprayConfirmed {
public:
    virtual ~IOnShopSprayConfirmed() = default;
    virtual void OnShopSprayConfirmed() = 0;
};

}  // namespace kestrel
