#pragma once

#include "game/foundation/ShopMenuState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnShopMenuStateChanged.h"

namespace kestrel {

// The shop menu's panels.
class ShopMenuStateManager : public StateHolder<ShopMenuState, IOnShopMenuStateChanged,
                                                &IOnShopMenuStateChanged::OnShopMenuStateChanged> {
public:
};

}  // namespace kestrel
