#pragma once

#include "game/foundation/ShopState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnShopStateChanged.h"

namespace kestrel {

// The paint shop's steps.
class ShopStateManager
    : public StateHolder<ShopState, IOnShopStateChanged, &IOnShopStateChanged::OnShopStateChanged> {
public:
    // The state before the last UpdateState.
    static inline ShopState& previousState = previous;
};

}  // namespace kestrel
