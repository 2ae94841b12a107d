#pragma once

#include "game/foundation/ShopMenuState.h"

namespace kestrel {

// The shop menu switched panel.
class IOnShopMenuStateChanged {
public:
    virtual ~IOnShopMenuStateChanged() = default;
    virtual void OnShopMenuStateChanged(ShopMenuState state) = 0;
};

}  // namespace kestrel
