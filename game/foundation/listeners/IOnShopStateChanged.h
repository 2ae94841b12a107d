#pragma once

#include "game/foundation/ShopState.h"

namespace kestrel {

// The paint shop changed step.
class IOnShopStateChanged {
public:
    virtual ~IOnShopStateChanged() = default;
    virtual void OnShopStateChanged(ShopState state) = 0;
};

}  // namespace kestrel
