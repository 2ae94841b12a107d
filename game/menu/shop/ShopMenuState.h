/*
 * Defines the shop menu's states and the callback through which its panels follow them; the state
 * manager ties the two together for StateHolder.
 */
#pragma once

#include "game/foundation/StateHolder.h"

namespace kestrel {

enum class ShopMenuState { Main = 0, Cases = 1 };

class IOnShopMenuStateChanged {
public:
    virtual ~IOnShopMenuStateChanged() = default;
    virtual void OnShopMenuStateChanged(ShopMenuState state) = 0;
};

// The shop menu's two panels.
class ShopMenuStateManager
    : public StateHolder<ShopMenuState, IOnShopMenuStateChanged, &IOnShopMenuStateChanged::OnShopMenuStateChanged> {};

}  // namespace kestrel
